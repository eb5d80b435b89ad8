// What the shell reads and writes in the local store, behind one small interface so that
// the shell's screens can be tried on a store made for the test.
import type { Compte } from '../../access/compte';
import type { StructureInstallation } from '../../access/installation';

/** The organisation settings as the shell shows them (merged over their defaults by the store). */
export interface StructureCoque {
  readonly nomOrganisme: string;
  readonly paysCode: string;
  readonly devise: string;
}

export interface DepotCoque {
  listerComptes(): Promise<Compte[]>;
  /** Writes the account, the settings and the "INITIALISATION" journal line. */
  creerProprietaire(compte: Compte, structure: StructureInstallation): Promise<void>;
  lireStructure(): Promise<StructureCoque>;
  /** Non-training records per module id. */
  compterFiches(): Promise<Record<string, number>>;
  chargerExemples(utilisateur: string): Promise<number>;
}
