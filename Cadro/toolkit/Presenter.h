#pragma once

#include "CadroCore/common/ConnectionSet.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <initializer_list>
#include <utility>

namespace cadro::toolkit {

// Base of the views' presenters. A presenter follows one source object (handed to it by its
// view) and derives what the view shows from it: each read-only property with a NOTIFY
// signal is such a derived value, read afresh from the source on each call.
//
// The base keeps the last value of every derived property. Whenever a followed signal
// fires, or the source is replaced, it reads them all again and emits the NOTIFY signal of
// each one whose value really changed, and of no other. A subclass only lists the signals
// of what it reads (track()); a value read from an input that no tracked signal announces
// never notifies, which the presenters' tests catch by changing every input in turn.
//
// Derived property types must be equality-comparable through QMetaType (an operator== seen
// where the type is declared); CONSTANT and writable properties are not derived values.
// Main thread only.
class Presenter : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using QObject::QObject;

protected:
    QObject *source() const { return m_source; }
    // Drops every tracked connection, takes `source`, lets followSource() track what the
    // presenter reads from it, and re-derives. Returns false (and does nothing) when
    // `source` is the one already followed; the caller then announces its own property.
    bool setSource(QObject *source);
    // Tracks, with track(), every signal of `source` and the objects it owns that announces
    // a change of something the presenter reads. Not called for a null source.
    virtual void followSource(QObject &source) = 0;

    // Each signal in `signalList` re-derives the presenter's values; dropped with the source.
    template <typename Sender, typename Signal>
    void track(const Sender &sender, std::initializer_list<Signal> signalList)
    {
        m_followed.follow(&sender, signalList, this, [this] { rederive(); });
    }

    // Runs `callback` on `signal`, for what a presenter does on an input beyond deriving
    // (a reload, say); dropped with the source.
    template <typename Sender, typename Signal, typename Callback>
    void onSignal(const Sender &sender, Signal signal, Callback callback)
    {
        m_followed.follow(&sender, {signal}, this, std::move(callback));
    }

    // Re-reads every derived property and notifies those that changed. A presenter with
    // inputs of its own (a writable property) calls it from their setters.
    void rederive();
    // Runs first in every rederive(): for state a presenter keeps beside its properties,
    // such as list models that change row by row.
    virtual void update() {}

private:
    QList<QVariant> readValues() const;

    QPointer<QObject> m_source;
    ConnectionSet m_followed;
    // The values last announced, by property index; empty until the first source arrives,
    // since until then every value is the one a presenter shows with no source.
    QList<QVariant> m_values;
};

} // namespace cadro::toolkit
