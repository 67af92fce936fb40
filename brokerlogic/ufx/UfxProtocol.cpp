/*
 * Builds the protocol model from the UFX tables: a function object for each table row, with
 * request and answer fields kept in the row's order, and the trace information that names the
 * paging fields and the page size.
 */
#include "UfxProtocol.h"

#include <boost/make_shared.hpp>

#include "UfxConstants.h"

namespace broker::ufx {

UfxFunc::UfxFunc(const UfxFuncDef& row) {
    func_no = row.funcNo;
    is_multi = row.isMulti;
    is_query = row.isQuery;
    for (const UfxFieldDef& field : row.request)
        req_fields.push_back(boost::make_shared<UfxField>(field));
    for (const UfxFieldDef& field : row.answer)
        resp_fields.push_back(boost::make_shared<UfxField>(field));
}

UfxProtocol::UfxProtocol(const UfxFuncDef* table, int count) {
    for (int index = 0; index < count; ++index)
        add_func(boost::make_shared<UfxFunc>(table[index]));
}

void UfxProtocol::init_trace_info() {
    trace_info_ = {UFX_POSITION_FIELD, UFX_REQUEST_NUM_FIELD, UFX_PAGE_SIZE};
}

} // namespace broker::ufx
