// The team view fed with what the shell holds: the principal's sharing, the QR drawing, the clipboard and the package buttons of the safety subsystem.
import { creerVueEquipe } from '../access/equipe/vues';
import { obtenirBase } from '../engine/stockage';
import { PaquetsSync } from '../safety/PaquetsSync';
import { imageQr } from '../sharing/code-qr';
import { partagePrincipalCourant } from '../sharing/principal-courant';
import { copierTexte, selectionnerTexte } from '../sharing/presse-papiers';
import { useBase } from '../engine/useBase';

function BoutonsPaquets(p: { utilisateur: string; surMessage(t: string): void; surDonneesChangees(): void }) {
  const base = useBase();
  return base === undefined ? null : <PaquetsSync base={base} {...p} />;
}

export const vueEquipe = creerVueEquipe({
  partage: partagePrincipalCourant,
  outils: { imageQr, copierTexte: (texte, message) => copierTexte(texte, message), selectionnerTexte },
  paquetsSync: (contexte) => <BoutonsPaquets {...contexte} />,
  base: obtenirBase,
});
