#pragma once
// The scratch PostgreSQL cluster the fixture StoreCluster started (tests/tools/pg_cluster.sh),
// and a database of its own for each test, so tests run side by side.
#include <filesystem>
#include <string>

namespace tallyhawk::test {

class ScratchStore {
  public:
    // Creates a fresh database; fails the test when there is no cluster.
    ScratchStore();
    ~ScratchStore();
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    int Port() const { return port_; }
    const std::string& Database() const { return database_; }
    // The owner's connection over TCP on 127.0.0.1, its password from the cluster's pgpass.
    std::string OwnerConnection() const;
    // As user, whose password is the line of a pgpass file at passfile.
    std::string ConnectionAs(const std::string& user, const std::filesystem::path& passfile) const;
    // A login role that is a member of group, with a pgpass file of its own in dir.
    std::filesystem::path MakeLogin(const std::string& user, const std::string& group,
                                    const std::filesystem::path& dir) const;

  private:
    void Create();

    std::filesystem::path folder_;
    int port_ = 0;
    std::string database_;
};

}  // namespace tallyhawk::test
