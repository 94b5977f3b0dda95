#pragma once

class Routes;

// The reference data a client offers its users, from the very tables the window and stowly-cli
// offer: GET /api/v1/pallets, /api/v1/vehicles and /api/v1/flute-profiles.
void AddReferenceRoutes(Routes& routes);
