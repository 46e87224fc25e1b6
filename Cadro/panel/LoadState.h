#pragma once

#include <QHashFunctions>
#include <QObject>
#include <QString>

namespace cadro::panel {

// The status of one cached load of the panel: idle, loading, loaded, or failed with the
// text shown to the user. Two failures are equal only when their texts are.
struct LoadState {
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind FINAL)
    Q_PROPERTY(QString message MEMBER message FINAL)
    Q_PROPERTY(bool isFailed READ isFailed FINAL)
    Q_PROPERTY(bool isLoading READ isLoading FINAL)

public:
    enum class Kind { Idle, Loading, Loaded, Failed };
    Q_ENUM(Kind)

    Kind kind = Kind::Idle;
    QString message; // Failed only

    static LoadState idle() { return {}; }
    static LoadState loading() { return {Kind::Loading, {}}; }
    static LoadState loaded() { return {Kind::Loaded, {}}; }
    static LoadState failed(QString message) { return {Kind::Failed, std::move(message)}; }

    bool isFailed() const { return kind == Kind::Failed; }
    bool isLoading() const { return kind == Kind::Loading; }

    bool operator==(const LoadState &) const = default;
    friend size_t qHash(const LoadState &s, size_t seed = 0) { return qHashMulti(seed, int(s.kind), s.message); }
};

} // namespace cadro::panel
