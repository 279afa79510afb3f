#include "settings/ActivationTriggers.h"

#include "settings/AppSettings.h"

ActivationTriggers::ActivationTriggers(AppSettings* settings)
    : m_settings(settings)
{
}

void ActivationTriggers::startHandlers() { }

void ActivationTriggers::stopHandlers() { }

void ActivationTriggers::checkHandlers() { }
