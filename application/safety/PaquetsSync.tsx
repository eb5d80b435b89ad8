// The package buttons of the team screen with the conflicts they raise: the conflicts stay in
// memory and are settled one by one in the shared dialog.
import type { BaseKorvex } from '../engine/stockage';
import { DialogueConflits } from './DialogueConflits';
import { useFileConflits } from './file-conflits';
import { resoudreConflit } from './paquet-sync';
import { SectionPaquetSync } from './SectionPaquetSync';

export interface ProprietesPaquetsSync {
  base: BaseKorvex;
  utilisateur: string;
  surMessage: (message: string) => void;
  surDonneesChangees: () => void;
}

export function PaquetsSync(p: ProprietesPaquetsSync) {
  const file = useFileConflits({
    resoudre: (conflit, choix) => resoudreConflit(p.base, conflit, choix, p.utilisateur),
    surMessage: p.surMessage,
    surResolu: () => p.surDonneesChangees(),
  });
  return (
    <>
      <SectionPaquetSync
        base={p.base}
        utilisateur={p.utilisateur}
        surMessage={p.surMessage}
        surConflits={file.ajouter}
        surDonneesChangees={p.surDonneesChangees}
      />
      <DialogueConflits conflits={file.conflits} decider={file.decider} reporter={file.reporter} />
    </>
  );
}
