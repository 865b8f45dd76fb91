#pragma once

#include "paramtype.h"
#include "records.h"

/// The boundary between the inspection application (the host) and an algorithm plug-in.
///
/// C++ objects cross it, so both sides must share a compiler ABI, Qt and OpenCV, and the order of
/// the virtual operations must never change. Every call runs synchronously on the calling thread.
/// The host owns the objects that it hands over and keeps them alive for the call; no pointer may
/// be null unless its comment says so. What a plug-in hands to the host stays valid after the
/// algorithm is destroyed and its library unloaded.
///
/// A QCoreApplication must exist, or a plug-in looks for its files at the root of the file system
/// and not in the host's directory.

/// Implemented by the host: one inspection's subject.
class IDetectorTask
{
public:
    virtual ~IDetectorTask() = default;

    /// The same object on every call during one `Exec`. The plug-in only reads it.
    virtual DetectObject* GetDetectObject() = 0;
};

/// Implemented by the host: one inspection's inputs and results.
class IDetectorAlgorithm
{
public:
    virtual ~IDetectorAlgorithm() = default;

    /// The value of a declared input; an invalid variant when it has none or the key is unknown.
    virtual QVariant GetParam(QString key, int typeCode) = 0;

    /// Takes over one result.
    virtual void SetResult(QString key, QVariant value) = 0;
};

/// Implemented by the host: receives the declarations. `info` lives only until `DeclareParams`
/// returns, so the host copies what it keeps. The meaning of `flag` is the host's.
class AlgoParamSet
{
public:
    virtual ~AlgoParamSet() = default;

    virtual void AddInput(const AlgoParamInfo& info, bool flag) = 0;
    virtual void AddOutput(const AlgoParamInfo& info, bool flag) = 0;
};

/// Implemented by the plug-in. The reserved operations and their arguments are the host's.
class IAlgo
{
public:
    /// The only way to free an algorithm. Do it before the library is unloaded.
    virtual ~IAlgo() = default;

    virtual bool ReservedA(void*) { return true; }

    /// Runs one inspection. False means that the run was refused and no result was set; true means
    /// that every declared output was set, even when the detection itself failed.
    ///
    /// Exceptions from OpenCV and Qt pass through. Inspections may run in parallel only after one
    /// has completed successfully, and not while the first algorithm is being created.
    virtual bool Exec(IDetectorTask* task, IDetectorAlgorithm* algo) = 0;

    /// Declares all inputs, then all outputs, and returns true. `reserved` may be null.
    /// Any thread may call it, any number of times; `Exec` does not depend on it.
    virtual bool DeclareParams(void* reserved, AlgoParamSet* paramSet) = 0;

    virtual void ReservedB(void*, void*, void*) {}
    virtual void ReservedC(void*, void*, void*) {}
    virtual bool ReservedD(void*, void*, void*) { return true; }
};

extern "C" {

/// The export "XjAlgoNewInstance": stores a new algorithm, which the host owns, in `*algo`.
/// The first call must complete before another thread uses the library.
using XjAlgoNewInstanceFunc = void (*)(IAlgo** algo);

/// The export "XjAlgoDeleteInstance": returns true and, in spite of its name, frees nothing.
using XjAlgoDeleteInstanceFunc = bool (*)();
}
