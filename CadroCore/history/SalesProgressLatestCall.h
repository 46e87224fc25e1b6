/*
 * Describes the latest call inside SalesProgress, which holds it as an optional and hands views a
 * default-built one when it is absent. The texts and the percentage are kept as received, with no
 * check that they fit together.
 */
#pragma once

#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <QString>

#include <QObject>

namespace cadro {

// The goal of the most recent call and how far it got.
struct SalesProgressLatestCall {
    Q_GADGET
    Q_PROPERTY(QString targetCommitment MEMBER targetCommitment FINAL)
    Q_PROPERTY(QString startPosition MEMBER startPosition FINAL)
    Q_PROPERTY(QString actualEndPosition MEMBER actualEndPosition FINAL)
    Q_PROPERTY(QString targetStatus MEMBER targetStatus FINAL)
    Q_PROPERTY(qint64 progressMadePct MEMBER progressMadePct FINAL)

public:
    QString targetCommitment;
    QString startPosition;
    QString actualEndPosition;
    QString targetStatus; // the point's vocabulary, but empty by default: no status label
    qint64 progressMadePct = 0;

    // SalesProgress's own defaulted comparison relies on this operator; without it that one would
    // be deleted.
    friend bool operator==(const SalesProgressLatestCall &, const SalesProgressLatestCall &) = default;
    friend size_t qHash(const SalesProgressLatestCall &c, size_t seed = 0) { return json::hashRecord(c, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    // Reading is lenient, so an empty object still yields a record of defaults, and
    // SalesProgress::hasLatestCall() is then true.
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SalesProgressLatestCall, targetCommitment),
                          CADRO_JSON_FIELD(SalesProgressLatestCall, startPosition),
                          CADRO_JSON_FIELD(SalesProgressLatestCall, actualEndPosition),
                          CADRO_JSON_FIELD(SalesProgressLatestCall, targetStatus),
                          CADRO_JSON_FIELD(SalesProgressLatestCall, progressMadePct)};
    }
};

} // namespace cadro
