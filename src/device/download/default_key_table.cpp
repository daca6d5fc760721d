/*
 * Keeps the process's default key table behind a mutex and exchanges it only as a whole copy. The
 * holder is created on first use with the startup table and is never destroyed.
 */
#include "device/download/default_key_table.h"

#include <mutex>

namespace tessarin {
namespace {

struct GuardedTable {
    std::mutex lock;  // held only to copy the table in or out
    DeviceKeyTable table = StartupDefaultKeyTable();
};

GuardedTable& Guarded() {
    static GuardedTable* guarded = new GuardedTable();
    return *guarded;
}

}  // namespace

DeviceKeyTable CurrentDefaultKeyTable() {
    GuardedTable& guarded = Guarded();
    std::scoped_lock lock(guarded.lock);
    // The returned copy is made before the lock is released, so the caller can use it without
    // locking.
    return guarded.table;
}

void ReplaceDefaultKeyTable(const DeviceKeyTable& table) {
    GuardedTable& guarded = Guarded();
    std::scoped_lock lock(guarded.lock);
    guarded.table = table;
}

void ReplaceDefaultKeyTable(std::span<const std::uint8_t, kKeyTableByteCount> bytes) {
    // The conversion runs before the lock is taken, which keeps the locked part down to the
    // assignment.
    ReplaceDefaultKeyTable(KeyTableFromBytes(bytes));
}

void ResetDefaultKeyTable() {
    ReplaceDefaultKeyTable(StartupDefaultKeyTable());
}

}  // namespace tessarin
