#pragma once
// Holds the run's service settings where the hub and the console can reach them.
#include "engine/core/System.h"
#include "services/ServiceSettings.h"

namespace services {

class ServiceConfig : public engine::System {
public:
  explicit ServiceConfig(ServiceSettings settings) : m_settings(std::move(settings)) {}
  const ServiceSettings& settings() const { return m_settings; }

private:
  ServiceSettings m_settings;
};

} // namespace services
