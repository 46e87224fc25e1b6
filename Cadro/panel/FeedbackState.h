#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

namespace cadro::panel {

// Where the call feedback form of a meeting's page stands: accepting input, sending,
// saved, or failed with the text shown to the user. Two failures are equal only when
// their texts are. Views read it as a value (`detail.feedback.kind`).
struct FeedbackState {
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind FINAL)
    Q_PROPERTY(QString message MEMBER message FINAL)

public:
    enum class Kind { Editing, Submitting, Saved, Failed };
    Q_ENUM(Kind)

    Kind kind = Kind::Editing;
    QString message; // Failed only

    static FeedbackState editing() { return {}; }
    static FeedbackState submitting() { return {Kind::Submitting, {}}; }
    static FeedbackState saved() { return {Kind::Saved, {}}; }
    static FeedbackState failed(QString message) { return {Kind::Failed, std::move(message)}; }

    bool isSubmitting() const { return kind == Kind::Submitting; }

    bool operator==(const FeedbackState &) const = default;
};

namespace qml {

struct FeedbackStateForeign {
    Q_GADGET
    QML_FOREIGN(cadro::panel::FeedbackState)
    QML_VALUE_TYPE(feedbackState)
};

// The kinds, as FeedbackState.Saved and the like.
namespace FeedbackStateEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(cadro::panel::FeedbackState)
QML_NAMED_ELEMENT(FeedbackState)
} // namespace FeedbackStateEnums

} // namespace qml

} // namespace cadro::panel
