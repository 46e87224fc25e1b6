import QtQuick
import QtQuick.Layouts
import Cadro.Toolkit

// A page element that appears in turn: StaggeredAppear with the onboarding's base delay
// of 0.02 s, taking the width its layout gives it.
StaggeredAppear {
    base: 0.02
    Layout.fillWidth: true
}
