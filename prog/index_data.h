// The re-indexing `index_data` of the menu item "Indexace dat": asks first, closes the
// program's own set of open tables, rebuilds the tables of every data set of `path`
// (core/reindexing.h) and opens the chosen data set again. Every table or folder that could
// not be rebuilt is named in the end message.
#pragma once

namespace kiv::common {
class AppContext;
}

namespace kiv::prog {

void index_data(common::AppContext& ctx);

} // namespace kiv::prog
