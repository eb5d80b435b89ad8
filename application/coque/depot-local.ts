// The shell's reads and writes on the principal device's own store.
import type { Compte } from '../access/compte';
import { chargerParametres, CLE_STRUCTURE, type OrganisationSettings } from '../documents/parametres-organisation';
import { MODULES, TABLES_MODULES } from '../engine/definitions';
import type { Fiche } from '../engine/definitions/types';
import { ajouterJournal, chargerExemples, obtenirBase, type BaseKorvex } from '../engine/stockage';
import { totauxAccueil } from '../rapports/accueil';
import { lireEtRetenir } from '../rapports/memoire-tables';
import type { DepotCoque } from './depot-coque';

export function depotLocal(base: () => Promise<BaseKorvex> = obtenirBase): DepotCoque {
  // The counts and the cards' totals are asked for together: they share one read of the tables.
  // Always read afresh (the counts follow every write); what is read is kept for the reports.
  let enCours: Promise<Readonly<Record<string, readonly Fiche[]>>> | undefined;
  const lectureTables = () => {
    enCours ??= base()
      .then((b) => lireEtRetenir(b, TABLES_MODULES))
      .finally(() => {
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
