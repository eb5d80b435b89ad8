// An interface icon drawn in the current text colour (the files under icones/ are masks),
// so that it follows the theme and the state of its button.
import type { CSSProperties } from 'react';

export function Icone({ nom, className }: { nom: string; className?: string }) {
  const image = `url(icones/${nom}.svg)`;
  const style: CSSProperties = { WebkitMaskImage: image, maskImage: image };
  return <span className={className ? `korvex-icone ${className}` : 'korvex-icone'} style={style} aria-hidden="true" />;
}
