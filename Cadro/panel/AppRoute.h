#pragma once

#include <QHashFunctions>
#include <QObject>
#include <QString>

#include <optional>

namespace cadro::panel {

// A page pushed above a section of the main panel. Two routes are equal when they are
// the same kind with equal payloads; only the payload members of the kind take part.
//
// Views read it as a value; an absent `id` reads as the empty text, beside `hasId`.
struct AppRoute {
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind FINAL)
    Q_PROPERTY(QString sessionID MEMBER sessionID FINAL)
    Q_PROPERTY(bool review MEMBER review FINAL)
    Q_PROPERTY(QString id READ idText FINAL)
    Q_PROPERTY(bool hasId READ hasId FINAL)
    Q_PROPERTY(QString mode MEMBER mode FINAL)
    Q_PROPERTY(QString key READ key FINAL)

public:
    enum class Kind { SessionDetail, SetupEditor, PracticeVoices, PracticeScenarioEditor, PracticePersonalityEditor };
    Q_ENUM(Kind)

    Kind kind = Kind::SessionDetail;
    QString sessionID;         // SessionDetail: the meeting shown
    bool review = false;       // SessionDetail: opened for reviewing the call
    std::optional<QString> id; // the editors: none for a new template, scenario or personality
    QString mode;              // SetupEditor: the mode of a new template

    static AppRoute sessionDetail(QString id, bool review = false)
    {
        return AppRoute{Kind::SessionDetail, std::move(id), review, std::nullopt, {}};
    }
    static AppRoute setupEditor(std::optional<QString> id, QString mode)
    {
        return AppRoute{Kind::SetupEditor, {}, false, std::move(id), std::move(mode)};
    }
    static AppRoute practiceVoices() { return AppRoute{Kind::PracticeVoices, {}, false, std::nullopt, {}}; }
    static AppRoute practiceScenarioEditor(std::optional<QString> id)
    {
        return AppRoute{Kind::PracticeScenarioEditor, {}, false, std::move(id), {}};
    }
    static AppRoute practicePersonalityEditor(std::optional<QString> id)
    {
        return AppRoute{Kind::PracticePersonalityEditor, {}, false, std::move(id), {}};
    }

    QString idText() const { return id.value_or(QString()); }
    bool hasId() const { return id.has_value(); }

    // The identity of the page, as the panel's screen key gives it.
    QString key() const;

    // The factories leave the members of other kinds at their defaults, so comparing
    // every member compares the kind's payload.
    bool operator==(const AppRoute &) const = default;
    friend size_t qHash(const AppRoute &r, size_t seed = 0)
    {
        return qHashMulti(seed, int(r.kind), r.sessionID, r.review, r.id.has_value(), r.id.value_or(QString()),
                          r.mode);
    }
};

} // namespace cadro::panel
