return VelmarCoreModule;
};
