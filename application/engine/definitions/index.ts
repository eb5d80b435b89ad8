export type * from './types';
export { PRODUIT, MARQUE } from './produit';
export {
  MODULES,
  TABLES_MODULES,
  trouverModuleParId,
  trouverModuleParTable,
  estTableModule,
  typeChamp,
  nomCourtModule,
  champStatut,
  trouverChamp,
} from './modules';
export { codeAuto } from './calculs';
