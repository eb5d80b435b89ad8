// Example records: loaded on request, removed on request, never tombstoned.
import { MODULES } from '../definitions/modules';
import type { Fiche } from '../definitions/types';
import { calculerChamps } from '../champs/valeurs';
import type { BaseKorvex } from './base';
import { ajouterJournal } from './journal';

/** The id of the example at position p (from 1) of a module. */
export function idExemple(moduleId: string, position: number): string {
  return `ex-${moduleId}-${position}`;
}

/**
 * Writes every example whose id is not in its table yet, in module order, and returns the count.
 * Not one transaction: each example is checked and written on its own.
 */
export async function chargerExemples(base: BaseKorvex, utilisateur: string): Promise<number> {
  const maintenant = new Date().toISOString();
  let ecrits = 0;
  for (const module of MODULES) {
    const fiches = base.table<Fiche, string>(module.table);
    for (const [i, exemple] of (module.exemples ?? []).entries()) {
      const id = idExemple(module.id, i + 1);
      const ecrit = await base.transaction('rw', fiches, async () => {
        if (await fiches.get(id)) return false;
        await fiches.add({
          ...exemple,
          ...calculerChamps(module, exemple),
          id,
          op_uuid: `op-${id}`,
          version_enregistrement: 1,
          cree_le: maintenant,
          modifie_le: maintenant,
          est_exemple: true,
          est_formation: false,
        });
        return true;
      });
      if (ecrit) ecrits += 1;
    }
  }
  await ajouterJournal(base, utilisateur, 'GENERATION_EXEMPLES', 'tous_modules', `nb=${ecrits}`);
  return ecrits;
}

/** Deletes the records still flagged as examples; edited examples became real records and stay. */
export async function effacerExemples(base: BaseKorvex, utilisateur: string): Promise<number> {
  let total = 0;
  for (const module of MODULES) {
    const fiches = base.table<Fiche, string>(module.table);
    const ids = (await fiches.toArray()).filter((f) => f.est_exemple === true).map((f) => f.id);
    await fiches.bulkDelete(ids);
    total += ids.length;
  }
  await ajouterJournal(base, utilisateur, 'EFFACEMENT_EXEMPLES', 'tous_modules', `nb=${total}`);
  return total;
}
