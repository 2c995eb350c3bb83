#include "platform/registry/RegistryBatch.h"

#include <optional>

namespace kelvane {

// One root key's view in a batch. Reads see the store as first read plus this batch's
// changes; the store itself is read only when a question cannot be answered from the
// changes alone (a key created in this batch needs no read to exist), and then whole,
// unless it answers single questions cheaply.
class TRegistryBatch::TBatchStore : public IRegistryStore {
public:
    explicit TBatchStore(IRegistryStore& base) : base_(base) {}

    bool OpenKey(std::string_view path, TRegAccess access) override {
        if (!TRegTree::ValidKeyPath(path))
            return false;
        bool exists = path.empty() || changed_.KeyExists(path) || BaseHasKey(path);
        return exists && (access == raRead || CanWrite());
    }
    bool CreateKey(std::string_view path) override {
        if (!TRegTree::ValidKeyPath(path) || !CanWrite())
            return false;
        changed_.CreateKey(path);
        changes_.push_back(TRegChange{std::string(path), false, {}, {}});
        return true;
    }
    std::optional<TRegValue> QueryValue(std::string_view path, std::string_view name) override {
        if (const TRegValue* value = changed_.FindValue(changed_.FindKey(path), name))
            return *value;
        if (base_.AnswersSingly())
            return base_.QueryValue(path, name);
        const TRegTree& tree = Read();
        const TRegValue* value = tree.FindValue(tree.FindKey(path), name);
        return value ? std::optional<TRegValue>(*value) : std::nullopt;
    }
    bool SetValue(std::string_view path, std::string_view name, const TRegValue& value) override {
        if (!CanWrite() || !TRegTree::ValidValueName(name))
            return false;
        if (!changed_.KeyExists(path)) {
            if (!BaseHasKey(path))
                return false;
            changed_.CreateKey(path);
        }
        changed_.SetValue(changed_.FindKey(path), name, value);
        changes_.push_back(TRegChange{std::string(path), true, std::string(name), value});
        return true;
    }
    TRegTree Snapshot() override { return base_.Snapshot(); }
    bool CanWrite() override {
        if (!canWrite_)
            canWrite_ = base_.CanWrite();
        return *canWrite_;
    }
    bool Apply(const TRegChanges& changes) override { return base_.Apply(changes); }

    bool Commit() {
        bool ok = changes_.empty() || base_.Apply(changes_);
        changes_.clear();
        return ok;
    }

private:
    bool BaseHasKey(std::string_view path) {
        return base_.AnswersSingly() ? base_.OpenKey(path, raRead) : Read().KeyExists(path);
    }
    const TRegTree& Read() {
        if (!read_)
            read_ = base_.Snapshot();
        return *read_;
    }

    IRegistryStore& base_;
    std::optional<TRegTree> read_;
    std::optional<bool> canWrite_;
    TRegTree changed_; // the keys and values this batch created or set
    TRegChanges changes_;
};

TRegistryBatch::TRegistryBatch(IRegistryStores& base) : base_(base) {}

TRegistryBatch::~TRegistryBatch() = default;

IRegistryStore* TRegistryBatch::Store(HKEY root) {
    auto& store = stores_[root];
    if (!store) {
        IRegistryStore* base = base_.Store(root);
        if (!base) {
            stores_.erase(root);
            return nullptr;
        }
        store = std::make_unique<TBatchStore>(*base);
    }
    return store.get();
}

bool TRegistryBatch::Commit() {
    bool ok = true;
    for (auto& [root, store] : stores_)
        ok = store->Commit() && ok;
    return ok;
}

} // namespace kelvane
