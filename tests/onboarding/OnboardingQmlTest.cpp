/*
 * Loads a small QML object against a real model and checks that its bindings, helper calls and
 * write-backs work from QML. The model is handed in as an initial property, then two QML functions
 * change it and the test compares the C++ side, the bound properties and the store. Declaration
 * order matters: the object is destroyed before the engine, and both go before the model they
 * refer to.
 */
#include "Cadro/onboarding/OnboardingModel.h"
#include "CadroCore/api/UserDefaults.h"
#include "CadroCore/onboarding/Money.h"
#include "CadroCore/onboarding/OnboardingText.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/QtPrinters.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

// A statically linked QML plugin has to be named in the code, or the linker may drop it and the
// import below would not resolve.
Q_IMPORT_QML_PLUGIN(Cadro_OnboardingPlugin)

using namespace cadro::onboarding;

// What the pages will bind to reaches QML typed: the steps by name, the answers and the
// projection as value types, the copy and money helpers as a singleton.
TEST(OnboardingQml, PagesReadTheModelTyped)
{
    QTemporaryDir dir;
    cadro::UserDefaults defaults(dir.filePath("cadro.json"));
    // 3 is the stored value of Challenges, so the step key reads "3-0", with 0 as the tour page.
    defaults.setInteger(OnboardingModel::kStepKey, 3);
    const auto clock = std::make_shared<cadro::test::ManualLiveClock>();
    OnboardingModel model(defaults, {}, clock);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Cadro.Onboarding
        QtObject {
            required property OnboardingModel model
            property bool onChallenges: model.step === OnboardingStep.Challenges
            property int closeRate: model.answers.closeRate
            property string currency: model.answers.currencyCode
            property double boosted: model.metrics.boostedMonthly
            property double enterOffset: model.pageTransition.enterOffset
            property string stepKey: model.stepKey
            property int optionCount: model.challengeChoices.rowCount()
            property string title: OnboardingCopy.buttonTitle("continueLabel")
            property string line: OnboardingCopy.text("closedDeals", {count: 1200, deals: "deals"})
            property string money: OnboardingCopy.money(model.answers.currencyCode, 28500)
            function goToRole() { model.go(OnboardingStep.Role, -1) }
            function raiseCloseRate() { model.answers.closeRate = 33 }
        })",
                      QUrl());
    // The model is a required property, so it has to be supplied at creation; setting it
    // afterwards would be too late and creation would fail.
    std::unique_ptr<QObject> object(component.createWithInitialProperties({{"model", QVariant::fromValue(&model)}}));
    ASSERT_TRUE(object) << component.errorString().toStdString();

    EXPECT_TRUE(object->property("onChallenges").toBool());
    EXPECT_EQ(object->property("closeRate").toInt(), 20);
    EXPECT_EQ(object->property("currency").toString(), defaultCurrencyCode());
    // 15 calls at a rate raised from 20 to 38 percent give 5.7 deals, and at 5000 each that is
    // 28500 a month.
    EXPECT_EQ(object->property("boosted").toDouble(), 28500.0);
    EXPECT_EQ(object->property("enterOffset").toDouble(), 28.0);
    EXPECT_EQ(object->property("stepKey").toString(), "3-0");
    EXPECT_EQ(object->property("optionCount").toInt(), 7);
    EXPECT_EQ(object->property("title").toString(), withoutArrows(onboardingText("continueLabel")));
    EXPECT_EQ(object->property("line").toString(), "That is about 1200 closed deals a month.");
    EXPECT_EQ(object->property("money").toString(), Money{defaultCurrencyCode()}.format(28500));

    // Writing one field of the answers from a view goes through the model and is saved.
    QMetaObject::invokeMethod(object.get(), "raiseCloseRate");
    // The answers are a value type, so QML changes a copy and writes the whole value back through
    // the property, which is what makes the model save it.
    EXPECT_EQ(model.answers().closeRate, 33);
    EXPECT_EQ(object->property("closeRate").toInt(), 33);
    EXPECT_EQ(decodeAnswers(*defaults.bytes(OnboardingModel::kAnswersKey))->closeRate, 33);

    QMetaObject::invokeMethod(object.get(), "goToRole");
    EXPECT_EQ(model.step(), OnboardingStep::Role);
    EXPECT_FALSE(object->property("onChallenges").toBool());
    // The offset changes sign with the direction, so a page reached by going back enters from the
    // opposite side.
    EXPECT_EQ(object->property("enterOffset").toDouble(), -28.0);
    // Lets the timer of the last move fire while the model still exists.
    clock->advance(OnboardingModel::stepSettleTime());
}
