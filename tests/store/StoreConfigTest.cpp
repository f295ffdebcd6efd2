#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "store/StoreConfig.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

struct ConfigCase {
    const char* text;
    bool taken;
    const char* problem;  // part of the refusal
};

TEST(StoreConfigTest, TakesLoopbackOrVerifiedAndRefusesTheRest) {
    const ConfigCase cases[] = {
        {"host=127.0.0.1 port=5432 dbname=clan user=ann\n", true, ""},
        {"# the clan's store\n\npostgresql://ann@localhost/clan\n", true, ""},
        {"host=/var/run/postgresql dbname=clan", true, ""},
        {"postgresql://ann@[::1]:5433/clan?sslmode=disable", true, ""},
        {"host=127.9.8.7 sslmode=require", true, ""},
        {"host=db.example.org dbname=clan sslmode=verify-full", true, ""},
        {"host=db.example.org dbname=clan sslmode=verify-ca", false, "verify-full"},
        {"host=db.example.org dbname=clan", false, "verify-full"},
        {"postgresql://ann@203.0.113.5/clan?sslmode=require", false, "verify-full"},
        {"host=localhost hostaddr=203.0.113.5 sslmode=prefer", false, "verify-full"},
        {"host=127.0.0.1,db.example.org sslmode=require", false, "verify-full"},
        {"host=127.0.0.1.example.org", false, "verify-full"},
        {"host=127.0.0.1 password=hunter2", false, "password"},
        {"postgresql://ann:hunter2@localhost/clan", false, "password"},
        {"host=127.0.0.1 sslpassword=hunter2", false, "password"},
        {"service=clan", false, "service"},
        {"host=127.0.0.1\nhost=127.0.0.2\n", false, "more than one"},
        {"# nothing\n\n", false, "no connection string"},
        {"host='unclosed", false, "cannot be read"},
    };
    for (const ConfigCase& c : cases) {
        std::string problem;
        const auto conninfo = ParseStoreConfig(c.text, problem);
        EXPECT_EQ(conninfo.has_value(), c.taken) << c.text << " -> " << problem;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << " -> " << problem;
        EXPECT_EQ(problem.find("hunter2"), std::string::npos) << problem;
    }
}

TEST(StoreConfigTest, LoopbackHosts) {
    for (const char* host : {"localhost", "127.0.0.1", "127.255.0.9", "::1", "/tmp/sock"}) {
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    }
    for (const char* host : {"", "128.0.0.1", "127.0.0", "127.0.0.256", "127.0.0.1.", "::2",
                             "localhost.example.org", "10.0.0.1", "1270.0.0.1"}) {
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
    }
}

TEST(StoreConfigTest, TheFileMustBeTheOwnersAlone) {
    const TempDir dir;
    const std::filesystem::path file = dir / "store.cfg";
    WriteRawBytes(file, "host=127.0.0.1 dbname=clan\n");
    ::chmod(file.c_str(), 0600);
    std::string problem;
    EXPECT_EQ(ReadStoreConfig(file, problem), "host=127.0.0.1 dbname=clan") << problem;

    ::chmod(file.c_str(), 0640);
    EXPECT_FALSE(ReadStoreConfig(file, problem));
    EXPECT_NE(problem.find("chmod 600"), std::string::npos) << problem;

    ::chmod(file.c_str(), 0600);
    const std::filesystem::path link = dir / "link.cfg";
    std::filesystem::create_symlink(file, link);
    EXPECT_FALSE(ReadStoreConfig(link, problem));
    EXPECT_NE(problem.find("store's file"), std::string::npos) << problem;
    EXPECT_EQ(StoreConfigBeside(dir / "config.cfg"), file);
}

}  // namespace
}  // namespace tallyhawk
