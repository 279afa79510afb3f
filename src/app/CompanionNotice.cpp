#include "app/CompanionNotice.h"

#include <QMessageBox>

void CompanionNotice::show(const QString& text)
{
    auto* box = new QMessageBox(
        QMessageBox::Warning, QStringLiteral("Orvex Toolkit"), text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
    box->raise();
}
