// rcc compiles the pictures into an object library that CMake links straight
// into every program using this library, so that the linker never drops their
// registration at start-up; the library itself only needs this one empty unit.
