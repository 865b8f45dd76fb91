/*
 * Diverts Qt's messages into two parallel lists, where the same index means the same message. The
 * constructor installs the handler and the destructor puts the previous one back.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

using LogLines = std::vector<std::string>;

/// Collects Qt's log for as long as it lives.
class LogCapture
{
public:
    LogCapture() : previous_(qInstallMessageHandler(record)) { current = this; }
    ~LogCapture() { qInstallMessageHandler(previous_); }

    LogLines lines;   ///< "debug: text" or "warning: text"
    LogLines origins; ///< "file:line: function" of each

private:
    // Static because Qt takes a plain function pointer, so the instance is reached through
    // `current`. That is a single pointer, and messages go to the capture created last.
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        const char* level = type == QtDebugMsg     ? "debug: "
                            : type == QtWarningMsg ? "warning: "
                                                   : "?";
        current->lines.push_back(level + message.toStdString());
        current->origins.push_back(QString("%1:%2: %3")
                                       .arg(context.file)
                                       .arg(context.line)
                                       .arg(context.function)
                                       .toStdString());
    }

    static inline LogCapture* current = nullptr;
    QtMessageHandler previous_;
};
