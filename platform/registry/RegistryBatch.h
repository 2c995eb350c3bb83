// A transaction over the stores of all root keys: each store is read at most once, when
// first asked, and every change is kept until Commit hands it over as one transaction.
// A TRegistry on a batch therefore costs one read for any number of reads, and one
// locked read-modify-write for any number of writes, which other writers see whole.
#pragma once

#include "platform/registry/RegistryStore.h"

#include <map>
#include <memory>

namespace kelvane {

class TRegistryBatch : public IRegistryStores {
public:
    explicit TRegistryBatch(IRegistryStores& base);
    ~TRegistryBatch() override;

    IRegistryStore* Store(HKEY root) override;

    // Applies every store's changes, one transaction per store. True when every store
    // took its changes (or had none). Afterwards the batch holds no changes.
    bool Commit();

private:
    class TBatchStore;
    IRegistryStores& base_;
    std::map<HKEY, std::unique_ptr<TBatchStore>> stores_;
};

} // namespace kelvane
