#pragma once

#include <QHashFunctions>
#include <QObject>
#include <QString>

namespace cadro {

// Who speaks a practice transcript line: the person practising or the simulated buyer.
enum class PracticeRole { User, Lead };

// One finished line of a practice transcript. Lines are numbered from 1 within their
// practice and identified by that number. Views read it as a value, the speaker as
// `fromBuyer`.
struct PracticeTranscriptLine {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id FINAL)
    Q_PROPERTY(bool fromBuyer READ fromBuyer FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)

public:
    qint64 id = 0;
    PracticeRole role = PracticeRole::User;
    QString text;

    bool fromBuyer() const { return role == PracticeRole::Lead; }

    friend bool operator==(const PracticeTranscriptLine &, const PracticeTranscriptLine &) = default;
    friend size_t qHash(const PracticeTranscriptLine &line, size_t seed = 0)
    {
        return qHashMulti(seed, line.id, int(line.role), line.text);
    }
};

} // namespace cadro
