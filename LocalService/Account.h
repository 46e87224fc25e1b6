#pragma once

#include <QJsonObject>
#include <QString>

namespace cadro::local {

// One stored account, as the handlers read and change it.
struct Account {
    qint64 id = 0;
    QString email;
    QString name;
    bool emailConfirmed = false;
    bool isGuest = false;
    bool developerMode = false;
    // The coaching profile: the onboarding answers under "conversation_profile", and
    // "learn" and "frequency" once set.
    QJsonObject profile;
    qint64 likesCount = 0;
    qint64 rejectsCount = 0;
    QString createdAt;
    QString updatedAt;

    // The "user" object of the answers.
    QJsonObject user() const;
    // The profile answer: {"user": ..., "profile": ...}.
    QJsonObject profileAnswer() const;
    // The personalization summary: likes, rejects and the coach's confidence.
    QJsonObject personalization() const;
};

} // namespace cadro::local
