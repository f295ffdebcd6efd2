#include <gtest/gtest.h>

#include <sys/stat.h>
#include "ScratchStore.h"

#include "store/Pg.h"
#include "store/StoreOpen.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

TEST(StoreConnectTest, ParametersTravelApartFromTheQuery) {
    const test::ScratchStore store;
    const PgConnection conn(store.OwnerConnection());
    ASSERT_TRUE(conn.Ok()) << conn.Error();
    const std::string hostile = "x'); DROP TABLE t; --\t\\";
    ASSERT_TRUE(conn.Exec("CREATE TABLE t (v text)").Ok());
    ASSERT_TRUE(conn.Exec("INSERT INTO t VALUES ($1), ($2)", {hostile, std::nullopt}).Ok());
    const PgResult rows = conn.Exec("SELECT v FROM t ORDER BY v NULLS LAST");
    ASSERT_TRUE(rows.Ok()) << rows.Error();
    ASSERT_EQ(rows.Rows(), 2);
    EXPECT_EQ(rows.Text(0, 0), hostile);
    EXPECT_TRUE(rows.IsNull(1, 0));
    const PgResult bad = conn.Exec("SELECT * FROM missing WHERE v = $1", {"a"});
    EXPECT_FALSE(bad.Ok());
    EXPECT_EQ(bad.State(), "42P01");
}

// store.cfg may hold a URI with its query, as the README's example does, or key=value words:
// both reach the store, its texts in UTF-8 whatever the string says.
TEST(StoreConnectTest, AStoreFileOfEitherFormOpens) {
    const test::ScratchStore store;
    const TempDir dir;
    const std::string pass = (store.Folder() / "pgpass").string();
    const std::string uri =
        "postgresql://tallyhawk_owner@127.0.0.1:" + std::to_string(store.Port()) + "/" +
        store.Database() + "?sslmode=disable&client_encoding=LATIN1&passfile=" + pass;
    for (const std::string& conninfo : {uri, store.OwnerConnection()}) {
        WriteRawBytes(dir / "store.cfg", conninfo + "\n");
        ::chmod((dir / "store.cfg").c_str(), 0600);
        std::string problem;
        const std::optional<PgConnection> conn = OpenStore(dir / "store.cfg", problem);
        ASSERT_TRUE(conn) << problem;
        const PgResult names =
            conn->Exec("SELECT current_database(), current_setting('client_encoding')");
        ASSERT_TRUE(names.Ok()) << names.Error();
        EXPECT_EQ(names.Text(0, 0), store.Database()) << conninfo;
        EXPECT_EQ(names.Text(0, 1), "UTF8") << conninfo;
    }
}

TEST(StoreConnectTest, CopyCarriesEscapedTexts) {
    const test::ScratchStore store;
    const PgConnection conn(store.OwnerConnection());
    ASSERT_TRUE(conn.Ok()) << conn.Error();
    ASSERT_TRUE(conn.Exec("CREATE TABLE t (a text, b text)").Ok());
    std::string rows;
    AppendCopyField(rows, "tab\there\\back");
    rows += '\t';
    AppendCopyField(rows, "line\nend\r");
    rows += '\n';
    std::string problem;
    ASSERT_TRUE(conn.CopyStart("COPY t FROM STDIN", problem)) << problem;
    ASSERT_TRUE(conn.CopyData(rows, problem)) << problem;
    ASSERT_TRUE(conn.CopyEnd(problem)) << problem;
    const PgResult got = conn.Exec("SELECT a, b FROM t");
    ASSERT_EQ(got.Rows(), 1);
    EXPECT_EQ(got.Text(0, 0), "tab\there\\back");
    EXPECT_EQ(got.Text(0, 1), "line\nend\r");
}

// The certificate is checked against the test CA; another CA's is refused.
TEST(StoreConnectTest, VerifyFullNeedsTheRightAuthority) {
    const test::ScratchStore store;
    const std::string base = "host=localhost port=" + std::to_string(store.Port()) +
                             " user=tallyhawk_owner dbname=" + store.Database() +
                             " passfile=" + (store.Folder() / "pgpass").string() +
                             " sslmode=verify-full sslrootcert=";
    const PgConnection good(base + (store.Folder() / "ca.crt").string());
    ASSERT_TRUE(good.Ok()) << good.Error();
    const PgResult tls = good.Exec("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()");
    ASSERT_TRUE(tls.Ok()) << tls.Error();
    EXPECT_EQ(tls.Text(0, 0), "t");
    const PgConnection wrong(base + (store.Folder() / "wrong-ca.crt").string());
    EXPECT_FALSE(wrong.Ok());
    EXPECT_NE(wrong.Error().find("certificate verify failed"), std::string::npos) << wrong.Error();
}

// libpq's message names the user and the file, never the password it read there.
TEST(StoreConnectTest, ARefusedLoginNeverShowsThePassword) {
    const test::ScratchStore store;
    const std::filesystem::path passfile = store.Folder() / ("wrong-" + store.Database());
    store.MakeLogin("u_" + store.Database(), "pg_read_all_data", store.Folder());
    WriteRawBytes(passfile, "*:*:*:*:Secret-Not-Shown-42\n");
    std::filesystem::permissions(
        passfile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const PgConnection conn(store.ConnectionAs("u_" + store.Database(), passfile));
    EXPECT_FALSE(conn.Ok());
    EXPECT_NE(conn.Error().find("password authentication failed"), std::string::npos)
        << conn.Error();
    EXPECT_EQ(conn.Error().find("Secret-Not-Shown"), std::string::npos) << conn.Error();
}

}  // namespace
}  // namespace tallyhawk
