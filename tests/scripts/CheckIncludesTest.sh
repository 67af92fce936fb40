#!/usr/bin/env bash
# Expects scripts/check-includes to pass a copy of the tree, and then to report each way of including what a layer
# may not that is planted in the copy, at the file that makes it.
set -euo pipefail
tree=$(dirname "$(readlink -f "$0")")/../..
copy=$(mktemp -d)
outside=$(readlink -f "$(mktemp -d)")
trap 'rm -rf "$copy" "$outside"' EXIT
(cd "$tree" && find . -mindepth 1 -maxdepth 1 ! -name build ! -name .git -exec cp -a -t "$copy" {} +)
cd "$copy"

[[ $(scripts/check-includes) == "includes point one way" ]]

# Appends line $2 to file $1.
plant() { printf '%s\n' "$2" >>"$1"; }
ufx=brokerlogic/ufx
frame=brokerlogic/frame/base_broker/src
plant $ufx/UfxAnswerRules.cpp '%:include "../../platform/net/src/FrameReader.h"'
# Read already, through net/NetConnection.h, as bson/Buffer.h is through bson/BSONObj.h.
plant $ufx/UfxBroker.cpp '# /**/ include <net/Frame.h>'
plant $frame/Session.cpp $'#inc\\\nlude <bson/Buffer.h>'
plant $ufx/UfxSession.cpp '#import <utils/ServiceThread.h>'
ln -s ../../platform/net/src/Tls.h $ufx/NetTls.h
plant $ufx/UfxPacket.cpp '#include "NetTls.h"'
plant $ufx/Tables/Extra.inc '#include <net/Address.h>'
plant $ufx/Tables/UfxTables.cpp '#include "Extra.inc"'
plant $ufx/Extras '#include "../../sandbox/common/Console.h"'
plant $ufx/ufxFuncMatcher.cpp '#include "Extras"'
plant $ufx/CMakeLists.txt 'target_include_directories(ufx_adapter PRIVATE ${PROJECT_SOURCE_DIR}/platform/net/src)'
plant $ufx/UfxGatewayClient.cpp '#include <Envelope.h>'
plant $frame/Distributor.cpp '#include "../../../ufx/UfxConstants.h"'
plant $ufx/Broken.h '#include "Missing.h"'
plant $ufx/UfxProtocol.cpp '#include "Broken.h"'
# A relative folder is read from the one that the compiler runs in, build/. The module's own target has no other way
# to it, as the adapter's has above.
plant $ufx/CMakeLists.txt 'target_compile_options(ufx_broker PRIVATE -I../platform/net/src)'
plant $ufx/ModuleFactory.cpp '#include <Tls.h>'
# An object is judged by the folder of its source, whatever target it is of and wherever that is built; so the
# adapter's own faults above are reported though its objects lie in build/elsewhere/.
plant CMakeLists.txt 'add_library(extra_rules OBJECT brokerlogic/ufx/ExtraRules.cpp)'
plant CMakeLists.txt 'target_link_libraries(extra_rules PRIVATE ufx_adapter)'
plant CMakeLists.txt 'target_link_libraries(ufx_broker PRIVATE extra_rules)'
plant $ufx/ExtraRules.cpp '#include "net/Frame.h"'
sed -i 's|^add_subdirectory(ufx)$|add_subdirectory(ufx ${PROJECT_BINARY_DIR}/elsewhere/ufx)|' brokerlogic/CMakeLists.txt
# A header outside the tree is of no layer, and what it includes is not judged.
plant $ufx/CMakeLists.txt "target_include_directories(ufx_adapter PRIVATE $outside)"
plant "$outside/Outside.h" "#include \"$copy/platform/net/src/SocketConnection.h\""
plant $ufx/UfxRequestRules.cpp '#include <Outside.h>'

if report=$(scripts/check-includes 2>&1); then
    echo "check-includes passed the planted tree" >&2
    exit 1
fi
diff -u - <(echo "$report") <<REPORT
check-includes: brokerlogic/frame/base_broker/src/Distributor.cpp: the frame includes brokerlogic/ufx/UfxConstants.h of the adapter
check-includes: brokerlogic/frame/base_broker/src/Session.cpp: the frame includes platform/bson/include/bson/Buffer.h, which no host library has
check-includes: brokerlogic/ufx/ExtraRules.cpp: the adapter includes platform/net/include/net/Frame.h, which no host library has
check-includes: brokerlogic/ufx/Extras: the adapter includes sandbox/common/Console.h of the sandbox
check-includes: brokerlogic/ufx/ModuleFactory.cpp: the adapter includes platform/net/src/Tls.h, which only platform/net/src/ may include
check-includes: brokerlogic/ufx/Tables/Extra.inc: the adapter includes platform/net/include/net/Address.h, which no host library has
check-includes: brokerlogic/ufx/UfxAnswerRules.cpp: the adapter includes platform/net/src/FrameReader.h, which only platform/net/src/ may include
check-includes: brokerlogic/ufx/UfxBroker.cpp: the adapter includes platform/net/include/net/Frame.h, which no host library has
check-includes: brokerlogic/ufx/UfxGatewayClient.cpp: the adapter includes platform/net/src/Envelope.h, which only platform/net/src/ may include
check-includes: brokerlogic/ufx/UfxPacket.cpp: the adapter includes platform/net/src/Tls.h (as brokerlogic/ufx/NetTls.h), which only platform/net/src/ may include
check-includes: brokerlogic/ufx/UfxProtocol.cpp: the compiler cannot preprocess it: brokerlogic/ufx/Broken.h:1:10: fatal error: Missing.h: No such file or directory
check-includes: brokerlogic/ufx/UfxRequestRules.cpp: the adapter includes $outside/Outside.h, which belongs to no layer
check-includes: brokerlogic/ufx/UfxSession.cpp: the adapter includes platform/utils/include/utils/ServiceThread.h, which no host library has
check-includes: brokerlogic/frame/base_broker/src/Distributor.cpp: the frame names the UFX adapter
REPORT
