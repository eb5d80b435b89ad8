# KORVEX Siphonix — every entry point installs what is missing first.
SHELL := /bin/bash
.DEFAULT_GOAL := build
.PHONY: setup build application hote windows run test bench lint

setup:
	@scripts/preparer

application: setup
	npm run build

hote: application
	scripts/construire-hote build

build: hote

# The Windows program cross-compiled with mingw-w64 into build-windows/ (needs the Linux build's
# asset generator): korvex-siphonix.exe, korvex-commandes.exe, the C++ tests, WebView2Loader.dll.
windows: hote
	scripts/construire-windows

.PHONY: captures
# The user guide's pictures, drawn by Chromium from the built application into docs/captures/.
captures: application
	npx vitest run --config tests/navigateur/guide/vitest.config.ts

.PHONY: paquet
paquet: hote
	cmake --build build --target package

.PHONY: installeur-windows
# The Windows installer build-windows/KORVEX-Siphonix-<version>-installation.exe (NSIS), from the
# cross-compiled host.
installeur-windows: windows
	scripts/construire-installeur-windows

run: build
	@scripts/lancer

test: build windows
	@scripts/tester

bench: build
	@bench/tout

lint: setup
	npm run lint
	clang-format --dry-run --Werror $$(git ls-files 'src/*.cpp' 'src/*.hpp' 'tests/cpp/*.cpp' 'tests/cpp/*.hpp')
