/*
 * Uses the installed presenter, or else one Qt presenter created on first need.
 */
#include "preferences/DialogPresenter.h"

#include "preferences/QtDialogPresenter.h"

DialogPresenter& DialogPresenter::current()
{
    if (DialogPresenter* installed = instance())
        return *installed;
    static QtDialogPresenter dialogs;
    return dialogs;
}
