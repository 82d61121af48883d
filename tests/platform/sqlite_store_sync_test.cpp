/*
 * Wraps SQLite's default VFS so that a test can see whether a commit reached xSync. Opening a file
 * goes through the wrapper, which lets the real VFS open its own file object and then hands SQLite
 * a method table whose entries forward to it. Syncs of all files opened this way, whatever their
 * kind, add to one counter. The test compares that counter before and after each set, so the
 * wrapper has to be registered before the store opens its database and stay registered until the
 * store has closed it.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "platform/sqlite_store.h"
#include "support/content_folder.h"
#include "support/fakes.h"

// The power-cut promise: every set is synced to the disk before it returns. A file system in the middle, the
// default one with a count of its syncs, shows whether a commit asked the device to keep it.

namespace {

// The default VFS with every file's syncs counted; the default for as long as it lives.
class SyncCountingVfs {
public:
    // The copy starts from the default VFS, so whatever is not replaced below keeps its behaviour.
    // It reads through real_, which therefore has to stay declared before vfs_.
    SyncCountingVfs() : real_(sqlite3_vfs_find(nullptr)), vfs_(*real_) {
        vfs_.zName = "kq-sync-counting";
        vfs_.pAppData = this;
        // SQLite allocates this many bytes per open file, so the sum must cover both our header
        // and the real VFS's own file object.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &open;
        // The 1 makes this the default, which is how a database opened without naming a VFS ends
        // up here.
        EXPECT_EQ(sqlite3_vfs_register(&vfs_, 1), SQLITE_OK);
    }
    ~SyncCountingVfs() { sqlite3_vfs_unregister(&vfs_); }
    SyncCountingVfs(const SyncCountingVfs&) = delete;
    SyncCountingVfs& operator=(const SyncCountingVfs&) = delete;

    int syncs() const { return syncs_; }

private:
    // Our file in front, the real one right behind it in the same allocation.
    struct File {
        // Must stay the first member: SQLite only knows a sqlite3_file pointer, and the casts to
        // File rely on both having the same address.
        sqlite3_file base;
        sqlite3_file* real;
        SyncCountingVfs* owner;
    };

    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* self = static_cast<SyncCountingVfs*>(vfs->pAppData);
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->owner = self;
        // SQLite may call xClose even after a failed open if pMethods is set, so it stays null
        // unless the real open set its own.
        file->base.pMethods = nullptr;
        // Passes real_, not vfs, because pAppData in our copy now points to this object.
        const int rc = self->real_->xOpen(self->real_, name, file->real, flags, outFlags);
        if (file->real->pMethods != nullptr) file->base.pMethods = self->methods(file->real->pMethods);
        return rc;
    }

    // The real file's methods, each handed the real file; xSync counted on the way.
    const sqlite3_io_methods* methods(const sqlite3_io_methods* of) {
        if (realMethods_ == of) return &methods_;
        realMethods_ = of;
        // The copy also brings iVersion, which tells SQLite which of the later shared-memory and
        // fetch methods it may call.
        methods_ = *of;
        methods_.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), b, n, at); };
        methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
            return real(f)->pMethods->xWrite(real(f), b, n, at);
        };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
        methods_.xSync = [](sqlite3_file* f, int flags) {
            // Counted before forwarding, so a sync that fails counts too.
            ++reinterpret_cast<File*>(f)->owner->syncs_;
            return real(f)->pMethods->xSync(real(f), flags);
        };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); };
        methods_.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        methods_.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
        };
        methods_.xShmLock = [](sqlite3_file* f, int at, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), at, n, flags);
        };
        methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        methods_.xShmUnmap = [](sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); };
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            return real(f)->pMethods->xFetch(real(f), at, n, out);
        };
        methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            return real(f)->pMethods->xUnfetch(real(f), at, p);
        };
        return &methods_;
    }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    const sqlite3_io_methods* realMethods_ = nullptr;
    sqlite3_io_methods methods_{};
    int syncs_ = 0;
};

TEST(SqliteStoreSync, EverySetIsSyncedBeforeItReturns) {
    // Declared first, so it is destroyed last, after the store has closed its files.
    SyncCountingVfs vfs;
    kqtest::ContentFolder folder;
    kqtest::RecordingLog log;
    kq::SqliteStore store(folder / "prefs.db", log);
    for (std::int32_t coins = 1; coins <= 3; ++coins) {
        // Taken anew each round, so syncs from opening or from earlier sets cannot satisfy the
        // check: if the count stands at 4, this set must bring it to at least 5.
        const int before = vfs.syncs();
        store.set("Mon1", coins);
        EXPECT_GT(vfs.syncs(), before) << "set " << coins << " came back before its commit was synced";
    }
    EXPECT_EQ(log.lines, std::vector<std::string>{});
}

}  // namespace
