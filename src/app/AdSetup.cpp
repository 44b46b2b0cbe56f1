// Configures the ad mediation from the deployment file.
#include "app/CommandLine.h"

void ConfigureAds(const CommandLine& /*options*/) {}
