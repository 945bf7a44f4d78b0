#include "engine/host/HostEntryTable.h"

namespace engine {

namespace {
// Written once while the library loads, before any host call.
HostEntryTable s_table;
}  // namespace

void registerHostEntryTable(const HostEntryTable& table) { s_table = table; }

const HostEntryTable& hostEntryTable() { return s_table; }

}  // namespace engine
