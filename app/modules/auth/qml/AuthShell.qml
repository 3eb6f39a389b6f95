import QtQuick
import Nivaro.Core
import Nivaro.Auth

// The sign-in shell: one state holder for the three sign-in screens, and their page stack on a
// light grey page. The location that asked for the sign-in ("redirectLocation") is kept by the
// state holder, because the confirmation and registration locations do not carry it.
Rectangle {
    id: root
    objectName: "authShell"

    color: "#EDEDED"

    function takeRedirect() {
        const page = AppRouter.currentPage
        if (page.name === "/auth/otp")
            cubit.takeRedirectLocation(page.query)
    }

    AuthCubit {
        id: cubit
    }

    Component.onCompleted: {
        takeRedirect()
        AuthScope.cubit = cubit
    }
    Component.onDestruction: {
        if (AuthScope.cubit === cubit)
            AuthScope.cubit = null
    }
    Connections {
        target: AppRouter
        function onChanged() { root.takeRedirect() }
    }

    BranchStack {
        anchors.fill: parent
        branch: -1
        fadeTransitions: true
    }
}
