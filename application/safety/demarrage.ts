// What the safety subsystem does when the principal starts: ask that the store never be
// evicted, then write the day's automatic backup when one is due.
import type { OrganisationSettings } from '../documents/parametres-organisation';
import { obtenirBase } from '../engine/stockage';
import { hoteSauvegardesPresent } from '../host/sauvegardes-auto';
import { sauvegarderAutomatiquement } from './sauvegarde-auto';
import { demanderStockagePersistant } from './stockage-persistant';

let demarree: Promise<void> | undefined;

/** Runs once per page, however often the shell mounts. */
export function demarrerSuretePrincipal(lireStructure: () => Promise<OrganisationSettings>): Promise<void> {
  demarree ??= demarrer(lireStructure);
  return demarree;
}

async function demarrer(lireStructure: () => Promise<OrganisationSettings>): Promise<void> {
  await demanderStockagePersistant();
  const hote = hoteSauvegardesPresent();
  if (!hote) return;
  const [base, structure] = await Promise.all([obtenirBase(), lireStructure()]);
  // A failure is kept in the state the dashboard reads: nothing to do with it here.
  await sauvegarderAutomatiquement(base, { hote, structure, quotidienne: true });
}
