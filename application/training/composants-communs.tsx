// Small pieces shared by the training, help and about screens.
import type { CSSProperties } from 'react';
import type { Paragraphe } from './aide';
import { TEXTES_FORMATION } from './messages';

/** An icon of the application's set, painted with the text colour like every other icon. */
export function IconeAide({ nom, taille = 20 }: { nom: string; taille?: number }) {
  const image = `url("./icones/${nom}.svg")`;
  const style: CSSProperties = { WebkitMaskImage: image, maskImage: image, width: taille, height: taille };
  return <span aria-hidden="true" className="korvex-icone" style={style} />;
}

export function TexteSegments({ paragraphe }: { paragraphe: Paragraphe }) {
  return (
    <>{paragraphe.map((s, i) => (s.gras ? <strong key={i}>{s.texte}</strong> : <span key={i}>{s.texte}</span>))}</>
  );
}

/** The last message of the screen, dismissible. */
export function BandeauMessage({
  message,
  testId,
  surFermeture,
}: {
  message: string;
  testId: string;
  surFermeture: () => void;
}) {
  if (message === '') return null;
  return (
    <div className="korvex-formation-message" role="status" data-testid={testId}>
      <p>{message}</p>
      <button type="button" className="korvex-bouton discret" onClick={surFermeture}>
        {TEXTES_FORMATION.fermer}
      </button>
    </div>
  );
}
