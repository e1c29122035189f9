#pragma once

// Gives Qt's accessibility (and through it AT-SPI) the panel's own interfaces: its buttons, its value
// controls and every plain view, whose role and state come from their traits.
namespace AccessibleFactory {

// Runs as the application starts in every program that uses the panel's views; later calls change
// nothing.
void install();

} // namespace AccessibleFactory
