# Build settings: service addresses and identifiers that differ between builds.
set(CADRO_BUILD_NUMBER "1" CACHE STRING "Build number reported in the identity headers")
set(CADRO_PRODUCTION_API_BASE "https://api.cadro.app" CACHE STRING
    "REST base address of the production environment (no trailing slash). A build for the local service points it at http://127.0.0.1:8010")
set(CADRO_PRODUCTION_WS_BASE "" CACHE STRING
    "WebSocket base of production; empty derives it from the REST base (https->wss, http->ws)")
set(CADRO_STAGING_HOST "staging.cadro.app" CACHE STRING "Host of the staging server (port 8443)")
set(CADRO_SUPPORT_EMAIL "support@cadro.app" CACHE STRING
    "Where the update gate's \"Contact support\" writes to")
set(CADRO_KEYRING_SERVICE_BASE "app.cadro.desktop.auth" CACHE STRING
    "Service name under which tokens are kept in the keyring (production); other environments append .name")
option(CADRO_ALLOW_ENVIRONMENT_OVERRIDES
    "A build for local use: honour the -CadroAPIBase, -CadroEnv and sign-in launch arguments (scripts/run.sh)" OFF)
if(CADRO_ALLOW_ENVIRONMENT_OVERRIDES)
    set(CADRO_ALLOW_ENVIRONMENT_OVERRIDES_CXX true)
else()
    set(CADRO_ALLOW_ENVIRONMENT_OVERRIDES_CXX false)
endif()

if(CADRO_PRODUCTION_WS_BASE STREQUAL "")
    string(REGEX REPLACE "^https://" "wss://" _ws "${CADRO_PRODUCTION_API_BASE}")
    string(REGEX REPLACE "^http://" "ws://" _ws "${_ws}")
    set(CADRO_PRODUCTION_WS_BASE_EFFECTIVE "${_ws}")
else()
    set(CADRO_PRODUCTION_WS_BASE_EFFECTIVE "${CADRO_PRODUCTION_WS_BASE}")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildConfig.h.in
               ${CMAKE_BINARY_DIR}/generated/cadro/BuildConfig.h @ONLY)
