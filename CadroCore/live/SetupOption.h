#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QObject>
#include <QString>

namespace cadro {

// One selectable choice of the setup catalogue: a goal, a language, a suggestion style,
// a feedback quality or outcome. Its identity is `id`. Views read it as a value.
struct SetupOption {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString icon MEMBER icon FINAL)
    Q_PROPERTY(bool enabled MEMBER enabled FINAL)

public:
    QString id;
    QString label;
    QString icon;
    bool enabled = true;

    friend bool operator==(const SetupOption &, const SetupOption &) = default;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SetupOption, id), CADRO_JSON_FIELD(SetupOption, label),
                          CADRO_JSON_FIELD(SetupOption, icon), CADRO_JSON_FIELD(SetupOption, enabled)};
    }
};

} // namespace cadro
