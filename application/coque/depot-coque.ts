// What the shell reads and writes in the local store, behind one small interface so that
// the shell's screens can be tried on a store made for the test.
import type { Compte } from '../access/compte';
import type { OrganisationSettings } from '../documents/parametres-organisation';

export interface DepotCoque {
  listerComptes(): Promise<Compte[]>;
  /** Writes the account, the settings and the "INITIALISATION" journal line, in one transaction. */
  creerProprietaire(compte: Compte, structure: OrganisationSettings): Promise<void>;
  /** The "structure" setting merged over its defaults. */
  lireStructure(): Promise<OrganisationSettings>;
  /** Non-training records per module id. */
  compterFiches(): Promise<Record<string, number>>;
  /** The report figures of the dashboard's cards; absent: no such card. */
  totauxAccueil?(): Promise<Record<string, number>>;
  chargerExemples(utilisateur: string): Promise<number>;
}
