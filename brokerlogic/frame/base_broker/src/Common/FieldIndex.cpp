#include "Common/FieldIndex.h"

namespace broker {

void FieldIndex::read(const bson::BSONObj& document) {
    document.elements(fields_);
    asked_ = 0;
}

std::uint32_t FieldIndex::search(std::string_view name) const {
    for (std::uint32_t place = 0; place < fields_.size(); ++place)
        if (fields_[place].name() == name)
            return place;
    return ABSENT;
}

bson::BSONElement FieldIndex::getField(std::string_view name) {
    const std::size_t turn = asked_++;
    std::uint32_t place = turn < places_.size() ? places_[turn] : ABSENT;
    if (place >= fields_.size() || fields_[place].name() != name) {
        place = search(name);
        if (turn < places_.size())
            places_[turn] = place;
        else if (turn == places_.size() && turn < MAX_LEARNED)
            places_.push_back(place);
    }
    return place == ABSENT ? bson::BSONElement() : fields_[place];
}

} // namespace broker
