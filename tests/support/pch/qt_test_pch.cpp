// Anchors the precompiled GoogleTest and Qt headers that the widget tests share.
