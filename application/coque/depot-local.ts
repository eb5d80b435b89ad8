// The shell's reads and writes on the principal device's own store.
import type { Compte } from '../access/compte';
import { chargerParametres, CLE_STRUCTURE, type OrganisationSettings } from '../documents/parametres-organisation';
import { MODULES } from '../engine/definitions';
import type { Fiche } from '../engine/definitions/types';
import { ajouterJournal, chargerExemples, obtenirBase, type BaseKorvex } from '../engine/stockage';
import { TABLES_ACCUEIL, totauxAccueil } from '../rapports/accueil';
import type { DepotCoque } from './depot-coque';

export function depotLocal(base: () => Promise<BaseKorvex> = obtenirBase): DepotCoque {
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
      const b = await base();
      // One read transaction over the five tables: the reads run side by side.
      const comptes = await b.transaction(
        'r',
        MODULES.map((m) => m.table),
        () =>
          Promise.all(
            MODULES.map(async (m) => {
              const fiches = await b.table<Fiche, string>(m.table).toArray();
              return fiches.reduce((n, f) => (f.est_formation === true ? n : n + 1), 0);
            }),
          ),
      );
      return Object.fromEntries(MODULES.map((m, i) => [m.id, comptes[i]]));
    },
    async totauxAccueil() {
      const b = await base();
      const tables = await Promise.all(TABLES_ACCUEIL.map((t) => b.table<Fiche, string>(t).toArray()));
      return totauxAccueil(Object.fromEntries(TABLES_ACCUEIL.map((t, i) => [t, tables[i]])));
    },
    async chargerExemples(utilisateur: string) {
      return chargerExemples(await base(), utilisateur);
    },
  };
}
