#pragma once

class Routes;

// POST /api/v1/report: one load, as stowly-cli reports it.
void AddReportRoutes(Routes& routes);
