// The shell's reads and writes on the principal device's own store.
import type { Compte } from '../access/compte';
import { chargerParametres, CLE_STRUCTURE, type OrganisationSettings } from '../documents/parametres-organisation';
import { MODULES, TABLES_MODULES } from '../engine/definitions';
import type { Fiche } from '../engine/definitions/types';
import { ajouterJournal, chargerExemples, obtenirBase, type BaseKorvex } from '../engine/stockage';
import { totauxAccueil } from '../rapports/accueil';
import { jetonLecture, retenirTables } from '../rapports/memoire-tables';
import type { DepotCoque } from './depot-coque';

/** Every module table in one read transaction: the reads run side by side. */
async function lireTables(base: () => Promise<BaseKorvex>): Promise<Record<string, Fiche[]>> {
  const b = await base();
  const jeton = jetonLecture(b, TABLES_MODULES);
  const tables = await b.transaction(
    'r',
    MODULES.map((m) => m.table),
    () => Promise.all(MODULES.map((m) => b.table<Fiche, string>(m.table).toArray())),
  );
  const lues = Object.fromEntries(MODULES.map((m, i) => [m.table, tables[i]]));
  // The reports' first opening finds them there.
  retenirTables(b, jeton, lues);
  return lues;
}

export function depotLocal(base: () => Promise<BaseKorvex> = obtenirBase): DepotCoque {
  // The counts and the cards' totals are asked for together: they share one read of the tables.
  let enCours: Promise<Record<string, Fiche[]>> | undefined;
  const lectureTables = () => {
    enCours ??= lireTables(base).finally(() => {
      enCours = undefined;
    });
    return enCours;
  };
  return {
    async listerComptes() {
      return (await (await base()).comptes.toArray()) as unknown as Compte[];
    },
    async creerProprietaire(compte: Compte, structure: OrganisationSettings) {
      const b = await base();
      // All or nothing: a half-made owner would hide the set-up and its draft at the next start.
      await b.transaction('rw', [b.comptes, b.parametres, b.journal], async () => {
        await b.comptes.put({ ...compte });
        await b.parametres.put({ cle: CLE_STRUCTURE, valeur: structure });
        await ajouterJournal(b, compte.identifiant, 'INITIALISATION', 'appareil_maitre', structure.nomOrganisme);
      });
    },
    async lireStructure() {
      return chargerParametres(await base());
    },
    async compterFiches() {
      const tables = await lectureTables();
      return Object.fromEntries(
        MODULES.map((m) => [m.id, (tables[m.table] ?? []).reduce((n, f) => (f.est_formation === true ? n : n + 1), 0)]),
      );
    },
    async totauxAccueil() {
      return totauxAccueil(await lectureTables());
    },
    async chargerExemples(utilisateur: string) {
      return chargerExemples(await base(), utilisateur);
    },
  };
}
