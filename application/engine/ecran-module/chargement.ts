// Reading a module's records (and the tables its reference fields name): from the local
// store, or from the sharing snapshot's tables on a secondary device.
import type { Fiche, ModuleDefinition } from '../definitions/types';
import { listerFiches, obtenirBase } from '../stockage';
import { trierParModification } from '../liste/tri';

export interface FichesChargees {
  fiches: readonly Fiche[];
  /** Table name → records, for the module's reference fields. */
  references: Readonly<Record<string, readonly Fiche[]>>;
}

/** The tables named by the module's reference fields. */
export function tablesReferencees(module: ModuleDefinition): string[] {
  return [...new Set(module.champs.flatMap((c) => (c.reference ? [c.reference] : [])))];
}

async function lireTable(
  table: string,
  formation: boolean,
  externes: Readonly<Record<string, readonly Fiche[]>> | null,
): Promise<Fiche[]> {
  if (externes !== null) {
    // A secondary device never shows training records from the snapshot.
    return trierParModification((externes[table] ?? []).filter((f) => f.est_formation !== true));
  }
  const toutes = await listerFiches(await obtenirBase(), table);
  return trierParModification(toutes.filter((f) => (f.est_formation === true) === formation));
}

/**
 * `externes` is the snapshot's tables on a secondary device outside training, null
 * otherwise. A referenced table that cannot be read counts as empty.
 */
export async function chargerFiches(
  module: ModuleDefinition,
  formation: boolean,
  externes: Readonly<Record<string, readonly Fiche[]>> | null,
): Promise<FichesChargees> {
  const fiches = await lireTable(module.table, formation, externes);
  const references: Record<string, readonly Fiche[]> = {};
  for (const table of tablesReferencees(module)) {
    references[table] = await lireTable(table, formation, externes).catch(() => []);
  }
  return { fiches, references };
}
