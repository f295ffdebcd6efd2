#include "store/StoreOpen.h"

#include "store/StoreConfig.h"

namespace tallyhawk {

std::optional<PgConnection> OpenStore(const std::filesystem::path& storeFile,
                                      std::string& problem) {
    const std::optional<std::string> conninfo = ReadStoreConfig(storeFile, problem);
    if (!conninfo) {
        return std::nullopt;
    }
    // Every text in and out is UTF-8, as the players log is (PgConnection says so).
    PgConnection conn(*conninfo);
    if (!conn.Ok()) {
        problem = "the store cannot be reached: " + conn.Error();
        return std::nullopt;
    }
    return conn;
}

}  // namespace tallyhawk
