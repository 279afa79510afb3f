/*
 * Holds one replaceable runner for the link editor and one for the script editor, shared by the
 * whole program. Setting a runner replaces the former one.
 */
#include "items/ItemEditors.h"

namespace {

ItemEditors::LinkEditorRunner& linkRunner()
{
    // A static local is built at first use, so setting a runner works even during start-up of
    // other statics.
    static ItemEditors::LinkEditorRunner runner;
    return runner;
}

ItemEditors::ScriptEditorRunner& scriptRunner()
{
    static ItemEditors::ScriptEditorRunner runner;
    return runner;
}

} // namespace

void ItemEditors::setLinkEditorRunner(LinkEditorRunner runner)
{
    linkRunner() = std::move(runner);
}

void ItemEditors::setScriptEditorRunner(ScriptEditorRunner runner)
{
    scriptRunner() = std::move(runner);
}

const ItemEditors::LinkEditorRunner& ItemEditors::linkEditorRunner()
{
    return linkRunner();
}

const ItemEditors::ScriptEditorRunner& ItemEditors::scriptEditorRunner()
{
    return scriptRunner();
}
