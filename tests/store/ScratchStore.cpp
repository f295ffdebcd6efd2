#include "ScratchStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>
#include <atomic>
#include <cstdlib>
#include <fstream>

#include "store/Pg.h"

namespace tallyhawk::test {

namespace {

std::string ReadWord(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string word;
    in >> word;
    return word;
}

std::string Unique() {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info == nullptr ? "t" : info->name();
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        c = plain ? c : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : '_');
    }
    return name.substr(0, 30) + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
}

}  // namespace

ScratchStore::ScratchStore() {
    Create();
}

void ScratchStore::Create() {
    const char* dir = std::getenv("TALLYHAWK_TEST_PG");
    if (dir == nullptr) {
        ADD_FAILURE() << "TALLYHAWK_TEST_PG names no scratch cluster (run through ctest)";
        return;
    }
    folder_ = dir;
    port_ = std::atoi(ReadWord(folder_ / "port").c_str());
    database_ = "th_" + Unique();
    const PgConnection owner(ConnectionAs("tallyhawk_owner", folder_ / "pgpass") +
                             " dbname=postgres");
    ASSERT_TRUE(owner.Ok()) << owner.Error();
    const PgResult made = owner.Exec("CREATE DATABASE " + database_);
    ASSERT_TRUE(made.Ok()) << made.Error();
}

ScratchStore::~ScratchStore() {
    if (database_.empty() || port_ == 0) {
        return;
    }
    const PgConnection owner(ConnectionAs("tallyhawk_owner", folder_ / "pgpass") +
                             " dbname=postgres");
    owner.Exec("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
}

std::string ScratchStore::OwnerConnection() const {
    return ConnectionAs("tallyhawk_owner", folder_ / "pgpass");
}

std::string ScratchStore::ConnectionAs(const std::string& user,
                                       const std::filesystem::path& passfile) const {
    std::string conninfo = "host=127.0.0.1 port=" + std::to_string(port_) + " user=" + user +
                           " passfile=" + passfile.string() + " sslmode=disable";
    if (!database_.empty()) {
        conninfo += " dbname=" + database_;
    }
    return conninfo;
}

std::filesystem::path ScratchStore::MakeLogin(const std::string& user, const std::string& group,
                                              const std::filesystem::path& dir) const {
    const std::string password = "pw-" + user;
    const PgConnection owner(OwnerConnection());
    EXPECT_TRUE(owner.Ok()) << owner.Error();
    // Role names are the cluster's, so each test's carry its database's name.
    owner.Exec("DROP ROLE IF EXISTS " + user);
    const PgResult made =
        owner.Exec("CREATE ROLE " + user + " LOGIN PASSWORD '" + password + "' IN ROLE " + group);
    EXPECT_TRUE(made.Ok()) << made.Error();
    const std::filesystem::path passfile = dir / (user + ".pgpass");
    std::ofstream(passfile) << "127.0.0.1:" << port_ << ":*:" << user << ":" << password << "\n";
    ::chmod(passfile.c_str(), 0600);
    return passfile;
}

}  // namespace tallyhawk::test
