// Where the training screen reads and writes: the device's own store, on a secondary device too,
// so its training results and records never leave it.
import { MODULES } from '../engine/definitions';
import type { ModuleDefinition } from '../engine/definitions';
import { obtenirBase, type BaseKorvex } from '../engine/stockage';
import { compterFichesFormation } from './isolement';
import type { ResultatFormation } from './parcours';

export interface DepotFormation {
  /** Every row of `formation`, as stored; the course reads them defensively. */
  lireResultats(): Promise<readonly unknown[]>;
  ecrireResultat(ligne: ResultatFormation): Promise<void>;
  /** Training records per module id. */
  compterFichesFormation(): Promise<Readonly<Record<string, number>>>;
}

export function depotFormationLocal(
  base: () => Promise<BaseKorvex> = obtenirBase,
  modules: readonly ModuleDefinition[] = MODULES,
): DepotFormation {
  return {
    async lireResultats() {
      return (await base()).formation.toArray();
    },
    async ecrireResultat(ligne) {
      await (await base()).formation.put({ ...ligne });
    },
    async compterFichesFormation() {
      return compterFichesFormation(await base(), modules);
    },
  };
}
