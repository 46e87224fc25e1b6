#pragma once

#include "Cadro/toolkit/InheritedAttached.h"
#include "Cadro/toolkit/PanelMetrics.h"

#include <QJSValue>
#include <QtQml/qqmlregistration.h>

#include <bitset>
#include <memory>
#include <cstddef>

namespace cadro::toolkit {

// PanelMetrics carried down the item tree: any item reads `PanelMetrics.tabHeight` and
// gets the value set on its nearest ancestor, or the default. Setting a field on an item
// changes it for that item and everything below it; the other fields stay inherited.
//
//     Item { PanelMetrics.tabHeight: 24; ModeTabs { ... } }   // tabs 24 high
class PanelMetricsAttached : public InheritedAttached {
    Q_OBJECT
    QML_NAMED_ELEMENT(PanelMetrics)
    QML_UNCREATABLE("PanelMetrics is only available as attached properties")
    QML_ATTACHED(PanelMetricsAttached)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged FINAL)
    Q_PROPERTY(double textScaleCeiling READ textScaleCeiling WRITE setTextScaleCeiling NOTIFY textScaleChanged FINAL)
    Q_PROPERTY(double controlHeight READ controlHeight WRITE setControlHeight NOTIFY controlHeightChanged FINAL)
    Q_PROPERTY(double tabHeight READ tabHeight WRITE setTabHeight NOTIFY tabHeightChanged FINAL)
    Q_PROPERTY(double fieldHeight READ fieldHeight WRITE setFieldHeight NOTIFY fieldHeightChanged FINAL)
    Q_PROPERTY(double gutter READ gutter WRITE setGutter NOTIFY gutterChanged FINAL)
    Q_PROPERTY(double footerHeight READ footerHeight WRITE setFooterHeight NOTIFY footerHeightChanged FINAL)
    Q_PROPERTY(QSizeF backButtonSize READ backButtonSize WRITE setBackButtonSize NOTIFY backButtonSizeChanged FINAL)
    Q_PROPERTY(double tabPadding READ tabPadding WRITE setTabPadding NOTIFY tabPaddingChanged FINAL)
    Q_PROPERTY(bool showsKeyHints READ showsKeyHints WRITE setShowsKeyHints NOTIFY showsKeyHintsChanged FINAL)
    Q_PROPERTY(double cardPadding READ cardPadding WRITE setCardPadding NOTIFY cardPaddingChanged FINAL)
    Q_PROPERTY(bool capsPageHeight READ capsPageHeight WRITE setCapsPageHeight NOTIFY capsPageHeightChanged FINAL)
    Q_PROPERTY(bool compactTabs READ compactTabs WRITE setCompactTabs NOTIFY compactTabsChanged FINAL)
    Q_PROPERTY(double spaceScale READ spaceScale WRITE setSpaceScale NOTIFY spaceScaleChanged FINAL)
    Q_PROPERTY(double barHeight READ barHeight CONSTANT FINAL)
    Q_PROPERTY(double barControlHeight READ barControlHeight CONSTANT FINAL)
    Q_PROPERTY(double pageColumnWidth READ pageColumnWidth CONSTANT FINAL)
    Q_PROPERTY(double illustrationCardWidth READ illustrationCardWidth CONSTANT FINAL)
    Q_PROPERTY(double pageDot READ pageDot CONSTANT FINAL)
    Q_PROPERTY(double spacingHair READ spacingHair CONSTANT FINAL)
    Q_PROPERTY(double spacingXs READ spacingXs CONSTANT FINAL)
    Q_PROPERTY(double spacingS READ spacingS CONSTANT FINAL)
    Q_PROPERTY(double spacingM READ spacingM CONSTANT FINAL)
    Q_PROPERTY(double spacingL READ spacingL CONSTANT FINAL)
    Q_PROPERTY(double spacingXl READ spacingXl CONSTANT FINAL)
    Q_PROPERTY(double spacingXxl READ spacingXxl CONSTANT FINAL)
    Q_PROPERTY(double spacingWide READ spacingWide CONSTANT FINAL)
    Q_PROPERTY(double spacingWindow READ spacingWindow CONSTANT FINAL)
    Q_PROPERTY(double radiusXs READ radiusXs CONSTANT FINAL)
    Q_PROPERTY(double radiusS READ radiusS CONSTANT FINAL)
    Q_PROPERTY(double radiusM READ radiusM CONSTANT FINAL)
    Q_PROPERTY(double radiusL READ radiusL CONSTANT FINAL)
    Q_PROPERTY(double radiusXl READ radiusXl CONSTANT FINAL)
    Q_PROPERTY(double radiusXxl READ radiusXxl CONSTANT FINAL)
    Q_PROPERTY(double radiusXxxl READ radiusXxxl CONSTANT FINAL)
    Q_PROPERTY(double radiusFloating READ radiusFloating CONSTANT FINAL)
    Q_PROPERTY(double radiusPanel READ radiusPanel CONSTANT FINAL)
    Q_PROPERTY(double pillHeight READ pillHeight CONSTANT FINAL)
    Q_PROPERTY(double hairline READ hairline CONSTANT FINAL)
    Q_PROPERTY(double statusDotSize READ statusDotSize CONSTANT FINAL)
    Q_PROPERTY(double trackHeight READ trackHeight CONSTANT FINAL)
    Q_PROPERTY(double smallSymbolSize READ smallSymbolSize CONSTANT FINAL)
    Q_PROPERTY(double inlineSymbolSize READ inlineSymbolSize CONSTANT FINAL)
    Q_PROPERTY(double readingLineHeight READ readingLineHeight CONSTANT FINAL)
    Q_PROPERTY(double tinySymbolSize READ tinySymbolSize CONSTANT FINAL)
    Q_PROPERTY(double controlSymbolSize READ controlSymbolSize CONSTANT FINAL)
    Q_PROPERTY(double statusSymbolSize READ statusSymbolSize CONSTANT FINAL)
    Q_PROPERTY(double leadSymbolSize READ leadSymbolSize CONSTANT FINAL)
    Q_PROPERTY(double cardLineHeight READ cardLineHeight CONSTANT FINAL)
    Q_PROPERTY(double proseLineHeight READ proseLineHeight CONSTANT FINAL)
    // The rules below as functions that QML calls: `PanelMetrics.scaled(8)`. Each is a
    // property that notifies with the scale it follows, so a binding that calls one reads it
    // and is evaluated again when that scale changes (a plain method call records no
    // dependency).
    Q_PROPERTY(QJSValue textSize READ textSizeFunction NOTIFY textScaleChanged FINAL)
    Q_PROPERTY(QJSValue scaled READ scaledFunction NOTIFY spaceScaleChanged FINAL)
    Q_PROPERTY(QJSValue textWidth READ textWidthFunction NOTIFY textScaleChanged FINAL)

public:
    // How many measures QML may set (the table in the source file).
    static constexpr std::size_t settableCount = 14;

    explicit PanelMetricsAttached(QObject *attachee);

    static PanelMetricsAttached *qmlAttachedProperties(QObject *object);

    const PanelMetrics &metrics() const { return m_value; }

    // The text style's size rule under these metrics (see PanelTextModifier).
    Q_INVOKABLE double textSizeOf(double size) const;
    // A spacing of `points` under spaceScale, rounded to whole points, halves away from zero.
    Q_INVOKABLE double scaledOf(double points) const;
    // A fixed text column's width under textScale, not rounded.
    Q_INVOKABLE double textWidthOf(double points) const { return points * m_value.textScale; }
    QJSValue textSizeFunction() const { return method("textSizeOf"); }
    QJSValue scaledFunction() const { return method("scaledOf"); }
    QJSValue textWidthFunction() const { return method("textWidthOf"); }

    double textScale() const { return m_value.textScale; }
    void setTextScale(double value);
    double textScaleCeiling() const { return m_value.textScaleCeiling; }
    void setTextScaleCeiling(double value);
    double controlHeight() const { return m_value.controlHeight; }
    void setControlHeight(double value);
    double tabHeight() const { return m_value.tabHeight; }
    void setTabHeight(double value);
    double fieldHeight() const { return m_value.fieldHeight; }
    void setFieldHeight(double value);
    double gutter() const { return m_value.gutter; }
    void setGutter(double value);
    double footerHeight() const { return m_value.footerHeight; }
    void setFooterHeight(double value);
    QSizeF backButtonSize() const { return m_value.backButtonSize; }
    void setBackButtonSize(const QSizeF &value);
    double tabPadding() const { return m_value.tabPadding; }
    void setTabPadding(double value);
    bool showsKeyHints() const { return m_value.showsKeyHints; }
    void setShowsKeyHints(bool value);
    double cardPadding() const { return m_value.cardPadding; }
    void setCardPadding(double value);
    bool capsPageHeight() const { return m_value.capsPageHeight; }
    void setCapsPageHeight(bool value);
    bool compactTabs() const { return m_value.compactTabs; }
    void setCompactTabs(bool value);
    double spaceScale() const { return m_value.spaceScale; }
    void setSpaceScale(double value);
    double barHeight() const { return m_value.barHeight; }
    double barControlHeight() const { return m_value.barControlHeight; }
    double pageColumnWidth() const { return m_value.pageColumnWidth; }
    double illustrationCardWidth() const { return m_value.illustrationCardWidth; }
    double pageDot() const { return m_value.pageDot; }
    double spacingHair() const { return m_value.spacingHair; }
    double spacingXs() const { return m_value.spacingXs; }
    double spacingS() const { return m_value.spacingS; }
    double spacingM() const { return m_value.spacingM; }
    double spacingL() const { return m_value.spacingL; }
    double spacingXl() const { return m_value.spacingXl; }
    double spacingXxl() const { return m_value.spacingXxl; }
    double spacingWide() const { return m_value.spacingWide; }
    double spacingWindow() const { return m_value.spacingWindow; }
    double radiusXs() const { return m_value.radiusXs; }
    double radiusS() const { return m_value.radiusS; }
    double radiusM() const { return m_value.radiusM; }
    double radiusL() const { return m_value.radiusL; }
    double radiusXl() const { return m_value.radiusXl; }
    double radiusXxl() const { return m_value.radiusXxl; }
    double radiusXxxl() const { return m_value.radiusXxxl; }
    double radiusFloating() const { return m_value.radiusFloating; }
    double radiusPanel() const { return m_value.radiusPanel; }
    double pillHeight() const { return m_value.pillHeight; }
    double hairline() const { return m_value.hairline; }
    double statusDotSize() const { return m_value.statusDotSize; }
    double trackHeight() const { return m_value.trackHeight; }
    double smallSymbolSize() const { return m_value.smallSymbolSize; }
    double inlineSymbolSize() const { return m_value.inlineSymbolSize; }
    double readingLineHeight() const { return m_value.readingLineHeight; }
    double tinySymbolSize() const { return m_value.tinySymbolSize; }
    double controlSymbolSize() const { return m_value.controlSymbolSize; }
    double statusSymbolSize() const { return m_value.statusSymbolSize; }
    double leadSymbolSize() const { return m_value.leadSymbolSize; }
    double cardLineHeight() const { return m_value.cardLineHeight; }
    double proseLineHeight() const { return m_value.proseLineHeight; }

signals:
    // Each settable measure tells its own change, so a binding is evaluated again only when
    // what it reads changes. The two scales are groups: `textScaleChanged` covers the text
    // scale, its ceiling and the rules built on them (`textSize`, `textWidth`);
    // `spaceScaleChanged` covers the spacing scale and `scaled`. The other measures are the
    // toolkit's fixed values: they never change on an object, so they are constant.
    void textScaleChanged();
    void spaceScaleChanged();
    void controlHeightChanged();
    void tabHeightChanged();
    void fieldHeightChanged();
    void gutterChanged();
    void footerHeightChanged();
    void backButtonSizeChanged();
    void tabPaddingChanged();
    void showsKeyHintsChanged();
    void cardPaddingChanged();
    void capsPageHeightChanged();
    void compactTabsChanged();

protected:
    InheritedAttached *attachedOn(QObject *object) const override;
    void inherit() override;

private:
    // This object's method `name`, bound to it, for QML to call; undefined before the
    // object has an engine.
    QJSValue method(const char *name) const;
    template<std::size_t Index, typename T>
    void setLocal(const T &value);

    // The measures set on this object, made with the first: every item that reads a
    // measure carries one of these objects, and nearly all of them set nothing.
    std::unique_ptr<PanelMetrics> m_local;
    std::bitset<settableCount> m_isLocal;
    PanelMetrics m_value;
};

} // namespace cadro::toolkit
