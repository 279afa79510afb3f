#pragma once

#include <QString>
#include <QStringList>

// What one launch of orvex was asked on its command line. The options live in one table in
// CommandLine.cpp, which the parser and --help both read: a new option is a row there and a
// member here.
struct CommandLine
{
    bool help = false;
    bool version = false;
    bool showRing = false;
    // Another launcher's menu file to add to the ring, and where to write the ring's list.
    QString importFile;
    QString exportFile;
    // Arguments that are no option: orvex-com: URLs for the running orvex.
    QStringList urls;
    // Why the arguments were not understood; empty when they were.
    QString error;

    // arguments as main() got them, the program first.
    static CommandLine parse(const QStringList& arguments);
    static CommandLine parse(int argc, const char* const* argv);

    // Only --help and --version: answered here, nothing else runs.
    bool isAnsweredHere() const;
    // --import or --export: they work on the list file, with the desktop's services.
    bool worksOnTheList() const;
    // For stderr after a refused command line.
    static QString usage();
    // For --help, one line an option.
    static QString helpText();
};
