// This device's form display: two sliders, a live sample and the way back to the defaults.
// The data actions (backups, examples) follow in the same section.
import type { CSSProperties, ReactNode } from 'react';
import { TEXTES_PARAMETRES as T } from './messages';
import {
  affichageDeplace,
  affichageRetabli,
  CURSEURS,
  libelleCurseur,
  libelleRetablirAffichage,
  texteApercu,
  type ValeursAffichage,
} from './reglages';
import { useSuivi } from './useSuivi';

export interface ProprietesSectionAffichage {
  readonly telephone: boolean;
  /** The form display in force. */
  readonly affichage: ValeursAffichage;
  /** Applies and stores the form display; answers what was applied (clamped). */
  appliquerAffichage(valeurs: ValeursAffichage & { personnaliseParUtilisateur: boolean }): ValeursAffichage;
  readonly children?: ReactNode;
}

export function SectionAffichage(p: ProprietesSectionAffichage) {
  const [affichage, setAffichage] = useSuivi(
    p.affichage,
    `${p.telephone}:${p.affichage.hauteurChampPx}:${p.affichage.espacementLibellePx}`,
  );
  const appliquer = (valeurs: ValeursAffichage & { personnaliseParUtilisateur: boolean }) => {
    const applique = p.appliquerAffichage(valeurs);
    setAffichage({ hauteurChampPx: applique.hauteurChampPx, espacementLibellePx: applique.espacementLibellePx });
  };
  const styleApercu = {
    '--korvex-field-height': `${affichage.hauteurChampPx}px`,
    '--korvex-label-gap': `${affichage.espacementLibellePx}px`,
  } as CSSProperties;
  return (
    <section id="param-affichage" className="korvex-param-section" aria-labelledby="param-affichage-titre">
      <h3 id="param-affichage-titre">{T.titreAffichage}</h3>
      <div className="korvex-param-curseurs">
        {CURSEURS.map((c) => (
          <div key={c.cle} className="korvex-param-curseur">
            <label htmlFor={c.testId}>{libelleCurseur(c.debut, affichage[c.cle], p.telephone)}</label>
            <input
              id={c.testId}
              type="range"
              min={c.min}
              max={c.max}
              step={1}
              data-testid={c.testId}
              value={affichage[c.cle]}
              onChange={(e) => appliquer(affichageDeplace(affichage, c.cle, Number(e.currentTarget.value)))}
            />
          </div>
        ))}
      </div>
      <div className="korvex-param-apercu" data-testid="apercu-reglages-form" style={styleApercu}>
        <h4>{T.titreApercu}</h4>
        <div className="korvex-bloc-champ">
          <label htmlFor="param-exemple-libelle">{T.exempleLibelle}</label>
          <input id="param-exemple-libelle" className="korvex-saisie" readOnly value={texteApercu(p.telephone)} />
        </div>
      </div>
      <div className="korvex-param-actions">
        <button
          type="button"
          className="korvex-bouton secondaire"
          data-testid="btn-reset-reglages-form"
          onClick={() => appliquer(affichageRetabli(p.telephone))}
        >
          {libelleRetablirAffichage(p.telephone)}
        </button>
      </div>
      {p.children}
    </section>
  );
}
