// The package buttons of the team screen. The conflicts they raise join the principal's pending
// list, settled one by one in the dialog the shell draws over every screen.
import type { BaseKorvex } from '../engine/stockage';
import { ajouterConflits } from './conflits-principal';
import { SectionPaquetSync } from './SectionPaquetSync';

export interface ProprietesPaquetsSync {
  base: BaseKorvex;
  utilisateur: string;
  surMessage: (message: string) => void;
  surDonneesChangees: () => void;
}

export function PaquetsSync(p: ProprietesPaquetsSync) {
  return (
    <SectionPaquetSync
      base={p.base}
      utilisateur={p.utilisateur}
      surMessage={p.surMessage}
      surConflits={ajouterConflits}
      surDonneesChangees={p.surDonneesChangees}
    />
  );
}
