// The store's notes heard of live: a flag one moderator sets is told to another's listener
// within 2 s, also after the store dropped the listener's connection.
#include "store/NotesListener.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "ScratchStore.h"
#include "store/Migrations.h"
#include "store/StoreNotes.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;

// Counts the listener's calls, and waits for the next one.
class Changes {
  public:
    void Told() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            ++count_;
        }
        told_.notify_all();
    }
    // Whether a call came within time of the last Reset.
    bool Within(std::chrono::milliseconds time) {
        std::unique_lock<std::mutex> lock(mutex_);
        return told_.wait_for(lock, time, [this] { return count_ > 0; });
    }
    void Reset() {
        const std::lock_guard<std::mutex> lock(mutex_);
        count_ = 0;
    }

  private:
    std::mutex mutex_;
    std::condition_variable told_;
    int count_ = 0;
};

bool Eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

class NotesListenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const PgConnection owner(store.OwnerConnection());
        ASSERT_TRUE(MigrateStore(owner, StoreMigrations()).Ok);
    }
    std::string Login(const std::string& who) const { return who + "_" + store.Database(); }
    std::string Moderator(const std::string& who) const {
        const std::string user = Login(who);
        return store.ConnectionAs(user,
                                  store.MakeLogin(user, "tallyhawk_moderator", store.Folder()));
    }

    test::ScratchStore store;
    Changes changes;
};

TEST_F(NotesListenerTest, AFlagSetByOneIsToldToAnotherWithinTwoSeconds) {
    StoreNotes first{PgConnection(Moderator("m1"))};
    const std::string second = Moderator("m2");
    const NotesListener listener(second, [this] { changes.Told(); });
    ASSERT_TRUE(Eventually([&] { return listener.Listening(); }));
    EXPECT_FALSE(changes.Within(200ms)) << "told of a change nobody made";

    first.SetWatched(NoteKind::Name, "Rusty", true);
    EXPECT_TRUE(changes.Within(2s));
    StoreNotes seen{PgConnection(second)};
    EXPECT_NE(seen.Watch().Index.Name("rusty"), nullptr);

    changes.Reset();
    first.AddNote(NoteKind::Address, "192.0.2.14", "shared flat");
    EXPECT_TRUE(changes.Within(2s));
}

TEST_F(NotesListenerTest, ItListensAgainWhenTheStoreDroppedIt) {
    StoreNotes first{PgConnection(Moderator("m1"))};
    const NotesListener listener(
        Moderator("m2"), [this] { changes.Told(); }, 100ms);
    ASSERT_TRUE(Eventually([&] { return listener.Listening(); }));

    const PgConnection owner(store.OwnerConnection());
    const PgResult ended = owner.Exec(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = $1", {Login("m2")});
    ASSERT_EQ(ended.Rows(), 1) << ended.Error();
    // Back again: what changed meanwhile was heard by nobody, so it counts as a change.
    EXPECT_TRUE(changes.Within(5s));
    ASSERT_TRUE(Eventually([&] { return listener.Listening(); }));

    changes.Reset();
    first.SetWatched(NoteKind::Address, "192.0.2.14", true);
    EXPECT_TRUE(changes.Within(2s));
}

}  // namespace
}  // namespace tallyhawk
