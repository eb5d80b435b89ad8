// One section of the screen: its title, its chart when it declares one, then its table.
import { useMemo } from 'react';
import { svgBarres, type PaletteGraphique } from './graphique';
import { MESSAGES_RAPPORTS as M } from './messages';
import type { LigneRapport, Ouverture, ResultatRapport } from './moteur';
import { donneesGraphique } from './presentation';
import { TableRapport } from './TableRapport';

// On screen the text follows the theme; the two bar colours hold 3:1 on both backgrounds.
const PALETTE_ECRAN: PaletteGraphique = {
  texte: 'currentColor',
  axe: 'currentColor',
  series: ['#2f5fc4', '#c2850a', '#0f8a7e'],
  fond: 'transparent',
};

interface ProprietesSection {
  readonly resultat: ResultatRapport;
  readonly devise: string;
  readonly etroit: boolean;
  surOuvrir(ouverture: Ouverture): void;
  readonly surRelancer?: (ligne: LigneRapport) => void;
}

export function SectionRapport({ resultat, devise, etroit, surOuvrir, surRelancer }: ProprietesSection) {
  const d = resultat.definition;
  const svg = useMemo(() => {
    const donnees = donneesGraphique(resultat);
    return donnees ? svgBarres(donnees, etroit ? 360 : 720, PALETTE_ECRAN, etroit ? 10 : 11) : null;
  }, [resultat, etroit]);
  const titreId = `rapport-${d.id}-titre`;
  return (
    <section className="korvex-rapport" aria-labelledby={titreId} data-testid={`section-${d.id}`}>
      <h3 id={titreId}>{d.titre}</h3>
      {svg && (
        <figure
          className="korvex-rapport-graphique"
          role="img"
          aria-label={M.graphique(d.titre)}
          dangerouslySetInnerHTML={{ __html: svg }}
        />
      )}
      <div className="korvex-rapport-defilement">
        <TableRapport resultat={resultat} devise={devise} surOuvrir={surOuvrir} surRelancer={surRelancer} />
      </div>
    </section>
  );
}
