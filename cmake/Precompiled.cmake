# Headers that most sources of a target include, parsed once per target instead of once per
# source: Qt's and GoogleTest's headers make up most of a test build's time.
option(TALLYHAWK_PCH "Precompile the heaviest common headers of the window and the tests"
       ${TALLYHAWK_TESTS})

set(TALLYHAWK_STD_HEADERS <string> <vector> <filesystem> <chrono> <functional> <optional>)
set(TALLYHAWK_QT_HEADERS <QWidget> <QString> <QTableWidget> <QPlainTextEdit> <QLineEdit>
    <QComboBox> <QCheckBox> <QLabel> <QPushButton> <QMenu> <QTimer> <QDialog>)

function(tallyhawk_precompile target)
    if(TALLYHAWK_PCH)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()
